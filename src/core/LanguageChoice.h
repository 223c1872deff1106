#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace talqo {

// The languages Talqo's texts are written in; Uzbek Latin is the source.
enum class UiLanguage { uzbekLatin, uzbekCyrillic, russian, english };

// Which language the user reads Talqo in: the "ui.language" setting, else
// the system's locale variables.
namespace LanguageChoice {

inline constexpr std::string_view kSettingKey = "ui.language";

// The code the setting and the translation files use: "uz", "uz_Cyrl", "ru", "en".
std::string_view code(UiLanguage language);
// A stored setting; "" (follow the system) and anything unknown give nothing.
std::optional<UiLanguage> fromSetting(std::string_view value);
// A locale name as the environment spells it ("ru_RU.UTF-8", "uz_UZ@cyrillic",
// "uz_Cyrl"); nothing for C, POSIX and the languages without a translation.
std::optional<UiLanguage> fromLocaleName(std::string_view name);
// LANGUAGE (a colon list: its first supported entry), then the first set of
// LC_ALL, LC_MESSAGES and LANG; Uzbek Latin when they name nothing supported.
UiLanguage fromEnvironment(const std::function<std::string(const char* name)>& variable);
// The setting when it names a language, else the environment.
UiLanguage choose(std::string_view setting, const std::function<std::string(const char* name)>& variable);

} // namespace LanguageChoice
} // namespace talqo
