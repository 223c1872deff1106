#include "core/LanguageChoice.h"

#include <cctype>

namespace talqo::LanguageChoice {
namespace {

std::string lowered(std::string_view text)
{
    std::string lower(text);
    for (char& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

} // namespace

std::string_view code(UiLanguage language)
{
    switch (language) {
    case UiLanguage::uzbekLatin:
        return "uz";
    case UiLanguage::uzbekCyrillic:
        return "uz_Cyrl";
    case UiLanguage::russian:
        return "ru";
    case UiLanguage::english:
        return "en";
    }
    return "uz";
}

std::optional<UiLanguage> fromSetting(std::string_view value)
{
    for (UiLanguage language :
        { UiLanguage::uzbekLatin, UiLanguage::uzbekCyrillic, UiLanguage::russian, UiLanguage::english }) {
        if (value == code(language))
            return language;
    }
    return std::nullopt;
}

std::optional<UiLanguage> fromLocaleName(std::string_view name)
{
    // language[_territory or -Script][.codeset][@modifier]
    const std::size_t at = name.find('@');
    const std::string modifier = at == std::string_view::npos ? std::string() : lowered(name.substr(at + 1));
    std::string_view base = name.substr(0, at);
    base = base.substr(0, base.find('.'));
    const std::size_t split = base.find_first_of("_-");
    const std::string language = lowered(base.substr(0, split));
    std::string rest = split == std::string_view::npos ? std::string() : lowered(base.substr(split + 1));

    if (language == "uz") {
        const bool cyrillic = modifier.starts_with("cyrillic") || rest == "cyrl" || rest.starts_with("cyrl_")
            || rest.starts_with("cyrl-");
        return cyrillic ? UiLanguage::uzbekCyrillic : UiLanguage::uzbekLatin;
    }
    if (language == "ru")
        return UiLanguage::russian;
    if (language == "en")
        return UiLanguage::english;
    return std::nullopt;
}

UiLanguage fromEnvironment(const std::function<std::string(const char* name)>& variable)
{
    const std::string list = variable("LANGUAGE");
    std::size_t start = 0;
    while (start <= list.size()) {
        const std::size_t end = std::min(list.find(':', start), list.size());
        if (end > start) {
            if (const std::optional<UiLanguage> language
                = fromLocaleName(std::string_view(list).substr(start, end - start)))
                return *language;
        }
        start = end + 1;
    }
    for (const char* name : { "LC_ALL", "LC_MESSAGES", "LANG" }) {
        const std::string locale = variable(name);
        if (!locale.empty())
            return fromLocaleName(locale).value_or(UiLanguage::uzbekLatin);
    }
    return UiLanguage::uzbekLatin;
}

UiLanguage choose(std::string_view setting, const std::function<std::string(const char* name)>& variable)
{
    if (const std::optional<UiLanguage> chosen = fromSetting(setting))
        return *chosen;
    return fromEnvironment(variable);
}

} // namespace talqo::LanguageChoice
