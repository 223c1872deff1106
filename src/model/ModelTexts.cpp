#include "model/ModelTexts.h"

#include "model/ModelSpeed.h"

#include "core/Translate.h"
#include "model/ByteCountFormat.h"

namespace talqo::ModelTexts {
namespace {

std::string quoted(const std::filesystem::path& source)
{
    return "“" + source.filename().string() + "”";
}

} // namespace

std::string serverFailure(int statusCode)
{
    //: %1 is the HTTP status code.
    return withValues(
        translate("ModelTexts", "Server javob bermadi (kod %1). Internetni tekshirib, qayta urinib ko'ring."),
        { std::to_string(statusCode) });
}

std::string shortFile(std::int64_t present, std::int64_t expected)
{
    //: %1 bytes of %2 arrived.
    return withValues(translate("ModelTexts", "Fayl to'liq yuklanmadi (%1 / %2 bayt). Qayta urinib ko'ring."),
        { std::to_string(present), std::to_string(expected) });
}

std::string damaged()
{
    return translate("ModelTexts", "Yuklab olingan fayl buzilgan, u o'chirildi. Qayta urinib ko'ring.");
}

std::string unchecked()
{
    return translate("ModelTexts", "Yuklab olingan faylni tekshirib bo'lmadi: xotira yetmadi. Qayta urinib ko'ring.");
}

std::string writeFailure(const std::string& detail)
{
    //: %1 is the system's reason.
    return withValues(
        translate("ModelTexts", "Faylga yozib bo'lmadi: %1. Diskda joy borligini tekshiring."), { detail });
}

std::string noSpace(std::int64_t available, std::int64_t needed)
{
    //: %1 is the space needed, %2 the space free, e.g. 1.52 GB.
    return withValues(
        translate("ModelTexts", "Diskda joy yetarli emas: %1 kerak, %2 bo'sh. Joy bo'shatib, qayta urinib ko'ring."),
        { ByteCountFormat::text(needed), ByteCountFormat::text(available) });
}

std::string insecureAddress()
{
    return translate(
        "ModelTexts", "Server xavfsiz bo'lmagan manzilga (HTTPS emas) yo'naltirdi, yuklab olish to'xtatildi.");
}

std::string tooManyRedirects()
{
    return translate("ModelTexts",
        "Server yuklab olishni cheksiz yo'naltiryapti, yuklab olish to'xtatildi. Keyinroq qayta urinib ko'ring.");
}

std::string unreadable(const std::filesystem::path& source, const std::string& reason)
{
    //: %1 is the quoted file name, %2 the system's reason.
    return withValues(translate("ModelTexts", "Faylni o'qib bo'lmadi: %1 (%2)."), { quoted(source), reason });
}

std::string notAFile(const std::filesystem::path& source)
{
    return withValues(translate("ModelTexts", "%1 fayl emas. Model faylini tanlang."), { quoted(source) });
}

std::string notAModel(const std::filesystem::path& source)
{
    return withValues(translate("ModelTexts",
                          "%1 Talqo ishlata oladigan whisper.cpp modeli emas yoki to'liq emas. Boshqa faylni tanlang."),
        { quoted(source) });
}

std::string entrySummary(const ModelEntry& entry, bool downloaded)
{
    // What was measured on this machine, where it was, rather than the catalogue's words.
    const std::optional<double> seconds = downloaded ? ModelSpeed::measured(entry.id) : std::nullopt;
    const std::string speed = seconds ? ModelSpeed::text(*seconds) : entry.speed;
    return entry.title + " — " + ByteCountFormat::text(entry.listedBytes) + ", " + speed + ", " + entry.accuracy
        + (downloaded ? " · " + translate("ModelTexts", "yuklab olingan") : "");
}

} // namespace talqo::ModelTexts
