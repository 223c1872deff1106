#include "filetranscribe/FileTranscriptTexts.h"

#include "core/Translate.h"

namespace talqo::FileTranscriptTexts {

std::string openMessage()
{
    return translate("FileTranscriptTexts", "Transkripsiya uchun audio yoki video faylni tanlang");
}

std::string preparing()
{
    return translate("FileTranscriptTexts", "Tayyorlanmoqda…");
}

std::string extracting()
{
    return translate("FileTranscriptTexts", "Audio ajratilmoqda…");
}

std::string recognising()
{
    return translate("FileTranscriptTexts", "Transkripsiya qilinmoqda…");
}

std::string saveTitle()
{
    return translate("FileTranscriptTexts", "Transkripsiyani saqlash");
}

std::string saveMessage()
{
    return translate("FileTranscriptTexts", "Matn clipboard'ga ko'chirildi. Faylga saqlaysizmi?");
}

std::string noAudioTrack(std::string_view file)
{
    //: %1 is the file's name.
    return withValues(translate("FileTranscriptTexts", "%1: audio track topilmadi"), { file });
}

std::string empty(std::string_view file)
{
    return withValues(translate("FileTranscriptTexts", "%1: fayl bo'sh"), { file });
}

std::string tooLong(std::string_view file)
{
    return withValues(translate("FileTranscriptTexts", "%1: 2 soatdan katta fayl qo'llab-quvvatlanmaydi"), { file });
}

std::string cannotOpen(std::string_view file)
{
    return withValues(translate("FileTranscriptTexts", "%1: fayl ochilmadi"), { file });
}

std::string cannotDecode(std::string_view file)
{
    return withValues(translate("FileTranscriptTexts", "%1: audio o'qilmadi"), { file });
}

std::string readError(std::string_view file)
{
    return withValues(translate("FileTranscriptTexts", "%1: o'qish xatosi"), { file });
}

std::string noText(std::string_view file)
{
    return withValues(translate("FileTranscriptTexts", "%1: matn aniqlanmadi"), { file });
}

std::string notSaved(std::string_view place)
{
    //: %1 is the file or folder the text was to be written to.
    return withValues(translate("FileTranscriptTexts", "%1: saqlanmadi"), { place });
}

std::string writtenBefore(std::string_view file, std::string_view target)
{
    //: %1 is a source file, %2 the text file an earlier source of the same command wrote.
    return withValues(translate("FileTranscriptTexts", "%1: %2 shu buyruqda allaqachon yozilgan"), { file, target });
}

} // namespace talqo::FileTranscriptTexts
