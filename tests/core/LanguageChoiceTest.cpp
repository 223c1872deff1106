#include "core/LanguageChoice.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

using talqo::UiLanguage;
namespace LanguageChoice = talqo::LanguageChoice;

TEST(LanguageChoiceTest, EnvironmentPicksTheFirstSupportedLanguage)
{
    const struct {
        const char* name;
        std::map<std::string, std::string> variables;
        UiLanguage expected;
    } rows[] = {
        { "nothing set", {}, UiLanguage::uzbekLatin },
        { "C locale", { { "LANG", "C" } }, UiLanguage::uzbekLatin },
        { "POSIX locale", { { "LC_ALL", "POSIX" } }, UiLanguage::uzbekLatin },
        { "C.UTF-8", { { "LANG", "C.UTF-8" } }, UiLanguage::uzbekLatin },
        { "unsupported language", { { "LANG", "de_DE.UTF-8" } }, UiLanguage::uzbekLatin },
        { "Russian LANG", { { "LANG", "ru_RU.UTF-8" } }, UiLanguage::russian },
        { "English LANG", { { "LANG", "en_GB.UTF-8" } }, UiLanguage::english },
        { "Uzbek Latin LANG", { { "LANG", "uz_UZ.UTF-8" } }, UiLanguage::uzbekLatin },
        { "uz@cyrillic", { { "LANG", "uz@cyrillic" } }, UiLanguage::uzbekCyrillic },
        { "uz_UZ.UTF-8@cyrillic", { { "LANG", "uz_UZ.UTF-8@cyrillic" } }, UiLanguage::uzbekCyrillic },
        { "uz_UZ@cyrillic", { { "LANG", "uz_UZ@cyrillic" } }, UiLanguage::uzbekCyrillic },
        { "uz_Cyrl", { { "LANGUAGE", "uz_Cyrl" } }, UiLanguage::uzbekCyrillic },
        { "uz_Latn stays Latin", { { "LANGUAGE", "uz_Latn" } }, UiLanguage::uzbekLatin },
        { "LANGUAGE before LANG", { { "LANGUAGE", "en" }, { "LANG", "ru_RU.UTF-8" } }, UiLanguage::english },
        { "LANGUAGE's first supported entry", { { "LANGUAGE", "de:fr:ru:en" } }, UiLanguage::russian },
        { "LANGUAGE with empty entries", { { "LANGUAGE", "::en_US:" } }, UiLanguage::english },
        { "LANGUAGE naming nothing supported falls to LC_ALL", { { "LANGUAGE", "de:fr" }, { "LC_ALL", "ru_RU" } },
            UiLanguage::russian },
        { "LC_ALL before LC_MESSAGES and LANG",
            { { "LC_ALL", "en_US.UTF-8" }, { "LC_MESSAGES", "ru_RU" }, { "LANG", "uz_UZ@cyrillic" } },
            UiLanguage::english },
        { "LC_MESSAGES before LANG", { { "LC_MESSAGES", "ru_RU" }, { "LANG", "en_US" } }, UiLanguage::russian },
        { "the first set locale decides, even unsupported", { { "LC_ALL", "C" }, { "LANG", "ru_RU" } },
            UiLanguage::uzbekLatin },
    };
    for (const auto& row : rows) {
        const auto variable = [&](const char* name) {
            const auto found = row.variables.find(name);
            return found == row.variables.end() ? std::string() : found->second;
        };
        EXPECT_EQ(LanguageChoice::fromEnvironment(variable), row.expected) << row.name;
    }
}

TEST(LanguageChoiceTest, TheSettingOverridesTheEnvironmentUnlessItIsEmptyOrJunk)
{
    const auto russianSystem = [](const char* name) { return std::string(name) == "LANG" ? "ru_RU.UTF-8" : ""; };
    const struct {
        const char* setting;
        UiLanguage expected;
    } rows[] = {
        { "", UiLanguage::russian },
        { "uz", UiLanguage::uzbekLatin },
        { "uz_Cyrl", UiLanguage::uzbekCyrillic },
        { "ru", UiLanguage::russian },
        { "en", UiLanguage::english },
        { "klingon", UiLanguage::russian },
        { "EN", UiLanguage::russian },
        { "uz_cyrl ", UiLanguage::russian },
    };
    for (const auto& row : rows)
        EXPECT_EQ(LanguageChoice::choose(row.setting, russianSystem), row.expected) << '"' << row.setting << '"';
}

TEST(LanguageChoiceTest, CodesRoundTripThroughTheSetting)
{
    for (UiLanguage language :
        { UiLanguage::uzbekLatin, UiLanguage::uzbekCyrillic, UiLanguage::russian, UiLanguage::english })
        EXPECT_EQ(LanguageChoice::fromSetting(LanguageChoice::code(language)), language);
}

} // namespace
