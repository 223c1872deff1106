#include "model/hub/HubTexts.h"

#include "core/Translate.h"

namespace talqo::HubTexts {
namespace {

std::string quoted(const std::string& text)
{
    return "“" + text + "”";
}

} // namespace

std::string badRepositoryId(const std::string& text)
{
    return withValues(
        translate("HubTexts", "Repozitoriy nomi noto'g'ri: %1. EGA/NOM yoki EGA/NOM@VERSIYA ko'rinishida yozing."),
        { quoted(text) });
}

std::string repositoryNotFound(const std::string& repository)
{
    return withValues(translate("HubTexts", "Repozitoriy topilmadi: %1"), { repository });
}

std::string revisionNotFound(const std::string& repository, const std::string& revision)
{
    //: %1 is the revision, %2 the repository.
    return withValues(translate("HubTexts", "Versiya topilmadi: %1 (%2)"), { revision, repository });
}

std::string closedRepository(const std::string& repository)
{
    return withValues(translate("HubTexts", "Bu repozitoriy yopiq: kirish uchun ruxsat kerak (%1)"), { repository });
}

std::string notTransformersModel(const std::string& repository)
{
    return withValues(translate("HubTexts", "Bu Transformers modeli emas: config.json yo'q (%1)"), { repository });
}

std::string adapterOnly(const std::string& repository)
{
    return withValues(
        translate("HubTexts", "Bu PEFT adapteri, to'liq model emas: uni import qilib bo'lmaydi (%1)"), { repository });
}

std::string noWeights(const std::string& repository)
{
    return withValues(translate("HubTexts",
                          "Repozitoriyda model og'irliklari yo'q: model.safetensors ham, "
                          "pytorch_model.bin ham topilmadi (%1)"),
        { repository });
}

std::string missingShard(const std::string& shard)
{
    return withValues(translate("HubTexts", "Indeksda ko'rsatilgan %1 fayli repozitoriyda yo'q"), { quoted(shard) });
}

std::string badIndex(const std::string& index)
{
    return withValues(translate("HubTexts", "%1 fayli noto'g'ri: og'irliklar ro'yxati o'qilmadi"), { quoted(index) });
}

std::string unsafePath(const std::string& path)
{
    return withValues(
        translate("HubTexts", "Server xavfli fayl yo'lini yubordi: %1, import to'xtatildi"), { quoted(path) });
}

std::string badListing()
{
    return translate("HubTexts", "Server fayllar ro'yxatini noto'g'ri yubordi");
}

std::string noCommit()
{
    return translate("HubTexts", "Server versiyaning commit raqamini bermadi");
}

std::string answerTooLarge()
{
    return translate("HubTexts", "Server javobi haddan tashqari katta");
}

std::string contradictoryFile(const std::string& path)
{
    return withValues(translate("HubTexts", "Server %1 fayli haqida bir-biriga zid ma'lumot berdi, import to'xtatildi"),
        { quoted(path) });
}

std::string fileFailure(const std::string& path, const std::string& reason)
{
    return quoted(path) + ": " + reason;
}

} // namespace talqo::HubTexts
