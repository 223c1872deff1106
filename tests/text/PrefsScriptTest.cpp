/*
 * Checks the stored choice of script and of Latin normalisation, and that inChosenScript applies
 * both. Each test creates a FakePlatform before calling Prefs, and what lies in its settings is
 * what Prefs reads.
 */
#include "text/PrefsScript.h"

#include "FakePlatform.h"

#include <gtest/gtest.h>

using talqo::Script;
namespace Prefs = talqo::Prefs;

TEST(PrefsScript, LatinWithNormalisationUntilChosen)
{
    talqo::test::FakePlatform platform;
    EXPECT_EQ(Prefs::script(), Script::latin);
    EXPECT_TRUE(Prefs::normalizeLatin());
    EXPECT_EQ(Prefs::inChosenScript("o'g'il"), "oʻgʻil");
}

TEST(PrefsScript, StoredChoicesAreReadBack)
{
    talqo::test::FakePlatform platform;
    // latin comes last on purpose: the check after the loop then sees "latin" actually stored, not
    // merely the default returned for a missing value.
    for (const Script script : { Script::cyrillic, Script::latin2027, Script::latin }) {
        Prefs::setScript(script);
        EXPECT_EQ(Prefs::script(), script);
    }
    EXPECT_EQ(platform.settings.string("text.script"), "latin");
    Prefs::setNormalizeLatin(false);
    EXPECT_FALSE(Prefs::normalizeLatin());
    EXPECT_EQ(Prefs::inChosenScript("o'g'il ўғил"), "o'g'il oʻgʻil");
    Prefs::setScript(Script::cyrillic);
    EXPECT_EQ(Prefs::inChosenScript("o'g'il"), "ўғил") << "Cyrillic always reads the marks";
}

TEST(PrefsScript, HandEditedValuesFallBackToLatin)
{
    talqo::test::FakePlatform platform;
    // Wrong case, an empty string, a number and a boolean: neither an unknown name nor a wrong
    // type may get through.
    for (const talqo::SettingsValue& value :
        { talqo::SettingsValue { std::string("Cyrillic") }, talqo::SettingsValue { std::string("") },
            talqo::SettingsValue { std::int64_t { 1 } }, talqo::SettingsValue { true } }) {
        platform.settings.rawSet("text.script", value);
        EXPECT_EQ(Prefs::script(), Script::latin);
    }
    platform.settings.rawSet("text.script", std::string("cyrillic"));
    EXPECT_EQ(Prefs::inChosenScript("Shahar"), "Шаҳар");
}
