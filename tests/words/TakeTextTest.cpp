/*
 * Covers what happens to a recognised take before it is inserted. TakeText converts the script,
 * applies the saved replacement rules and, for dictation only, the spoken commands; TakeEnding
 * then fits a text to the kind of window that receives it. The fixture saves one rule, and the
 * tests change the preferences between calls and expect the next result to follow them.
 */
#include "words/TakeText.h"

#include "FakePlatform.h"
#include "text/PrefsScript.h"
#include "words/PrefsWords.h"
#include "words/TakeEnding.h"
#include "words/WordFiles.h"

#include <gtest/gtest.h>

#include <string>

namespace {

namespace TakeText = talqo::TakeText;
namespace TakeEnding = talqo::TakeEnding;
namespace Prefs = talqo::Prefs;

// GoogleTest builds a new fixture for each test, and platform is a member of it, so it is in place
// before SetUp saves the rule.
struct TakeTextTest : ::testing::Test {
    talqo::test::FakePlatform platform;

    void SetUp() override
    {
        // saveReplacements returns an empty string on success and a message on failure. A failed
        // assertion here keeps the test body from running.
        ASSERT_EQ(
            talqo::WordFiles::saveReplacements({ { "TATU", "Toshkent axborot texnologiyalari universiteti" } }), "");
    }
};

TEST_F(TakeTextTest, DictationGetsReplacementsAndCommandsWhenTheyAreOn)
{
    const std::string said = "TATU talabasi vergul salom nuqta";
    EXPECT_FALSE(Prefs::spokenCommands()) << "off until chosen";
    // With commands off only the rule applies, so "vergul" and "nuqta" stay in the text as words.
    EXPECT_EQ(
        TakeText::dictated(said).text, "Toshkent axborot texnologiyalari universiteti talabasi vergul salom nuqta");
    Prefs::setSpokenCommands(true);
    EXPECT_EQ(TakeText::dictated(said).text, "Toshkent axborot texnologiyalari universiteti talabasi, salom.");
    EXPECT_TRUE(TakeText::dictated("bir yangi qator ikki").newLines);
}

TEST_F(TakeTextTest, FilesGetReplacementsButNoCommands)
{
    Prefs::setSpokenCommands(true);
    // The preference is on, yet "vergul" stays a word: transcribed does not consult it.
    EXPECT_EQ(TakeText::transcribed("TATU vergul"), "Toshkent axborot texnologiyalari universiteti vergul");
}

TEST_F(TakeTextTest, RulesMeetTheTextInTheChosenScript)
{
    Prefs::setScript(talqo::Script::cyrillic);
    Prefs::setSpokenCommands(true);
    // The rule is saved in Latin, while the text has become Cyrillic by the time they meet. The
    // heard word must still match, and its replacement must come out in Cyrillic too.
    EXPECT_EQ(TakeText::dictated("TATU talabasi vergul salom").text,
        "Тошкент ахборот технологиялари университети талабаси, салом");
    EXPECT_EQ(TakeText::dictated("ТАТУ талабаси").text, "Тошкент ахборот технологиялари университети талабаси");
}

// The model writes the commands in Latin or Cyrillic; the script conversion
// runs first, and the commands are known in what it makes of them.
TEST_F(TakeTextTest, CommandsAreKnownInEveryScriptTheTakeEndsUpIn)
{
    Prefs::setSpokenCommands(true);
    // Each row chains the same commands. The question mark asks for a capital, which passes over
    // the opening quote to give "«Ha»"; the paragraph asks for another, which passes over the
    // bracket to give "(Bor". The words left in the result are spelled alike in both Latin
    // scripts, so those rows differ only in how the commands themselves are spelled after
    // conversion.
    const struct {
        talqo::Script script;
        std::string recognised;
        std::string written;
    } rows[] {
        { talqo::Script::latin, "nima so'roq belgisi qo'shtirnoq och ha qo'shtirnoq yop yangi xatboshi qavs och bor",
            "nima? «Ha»\n\n(Bor" },
        { talqo::Script::cyrillic, "nima so'roq belgisi qo'shtirnoq och ha qo'shtirnoq yop yangi xatboshi qavs och bor",
            "нима? «Ҳа»\n\n(Бор" },
        { talqo::Script::latin2027,
            "nima so'roq belgisi qo'shtirnoq och ha qo'shtirnoq yop yangi xatboshi qavs och bor",
            "nima? «Ha»\n\n(Bor" },
        { talqo::Script::latin, "нима сўроқ белгиси қўштирноқ оч ҳа қўштирноқ ёп янги хатбоши қавс оч бор",
            "nima? «Ha»\n\n(Bor" },
        { talqo::Script::latin2027, "нима сўроқ белгиси қўштирноқ оч ҳа қўштирноқ ёп янги хатбоши қавс оч бор",
            "nima? «Ha»\n\n(Bor" },
    };
    for (const auto& row : rows) {
        Prefs::setScript(row.script);
        EXPECT_EQ(TakeText::dictated(row.recognised).text, row.written) << row.recognised;
    }
}

TEST(TakeEnding, SpaceAfterAndLineBreaksByWindow)
{
    // terminal and spaceAfter are the inputs besides the text. dropped is true only if a line
    // break was really taken out, so "ls" in a terminal expects false.
    struct Case {
        const char* label;
        std::string text;
        bool terminal;
        bool spaceAfter;
        std::string inserted;
        bool dropped;
    };
    // In a terminal a run of line breaks between words becomes one space, so "a.\n\nB" turns into
    // "a. B", and breaks at either end vanish. The terminal rule also overrides spaceAfter:
    // "\na\n" ends up as "a" with no space.
    const Case cases[] {
        { "exactly as recognised by default", "salom", false, false, "salom", false },
        { "a space after", "salom.", false, true, "salom. ", false },
        { "none after a line break", "salom\n", false, true, "salom\n", false },
        { "none doubled", "salom ", false, true, "salom ", false },
        { "none in a terminal", "ls", true, true, "ls", false },
        { "line breaks kept outside terminals", "a\n\nb", false, false, "a\n\nb", false },
        { "a terminal gets no line break", "a.\n\nB", true, false, "a. B", true },
        { "nor one at the ends", "\na\n", true, true, "a", true },
        { "nothing stays nothing", "", false, true, "", false },
    };
    for (const Case& c : cases) {
        const TakeEnding::Ending ending = TakeEnding::forWindow(c.text, c.terminal, c.spaceAfter);
        EXPECT_EQ(ending.text, c.inserted) << c.label;
        EXPECT_EQ(ending.droppedNewLines, c.dropped) << c.label;
    }
}

} // namespace
