#include "insert/Inserter.h"
#include "insert/PrefsInsertMode.h"

#include "FakePlatform.h"
#include "platform/fake/FakeClipboard.h"
#include "platform/fake/FakeInputTrust.h"
#include "platform/fake/RecordingSyntheticInput.h"

#include <gtest/gtest.h>

using namespace std::chrono_literals;
using talqo::InsertMode;
namespace Inserter = talqo::Inserter;

namespace {

class InserterTest : public ::testing::Test {
protected:
    void SetUp() override { std::filesystem::create_directories(platform.home()); }

    // The diagnostic-log lines of this test, as the system log echoes them.
    std::vector<std::string> logLines() const
    {
        std::vector<std::string> lines;
        for (const auto& line : platform.systemLog.lines())
            lines.push_back(line.substr(std::string("[tovra] ").size()));
        return lines;
    }

    void setMode(InsertMode mode) { talqo::Prefs::setInsertMode(mode); }

    talqo::test::FakePlatform platform;
    talqo::FakeClipboard clipboard;
    talqo::FakeInputTrust trust;
    talqo::RecordingSyntheticInput input;
    talqo::Install<talqo::Clipboard> m_installClipboard { clipboard };
    talqo::Install<talqo::InputTrust> m_installTrust { trust };
    talqo::Install<talqo::SyntheticInput> m_installInput { input };
};

using Lines = std::vector<std::string>;

} // namespace

TEST_F(InserterTest, EmptyTextLogsTwoLinesAndPostsNothing)
{
    clipboard.setText("kept");
    EXPECT_FALSE(Inserter::insert(""));
    EXPECT_EQ(logLines(), (Lines { "insert: len=0 mode=fast AXTrusted=true", "insert: matn bo'sh" }));
    EXPECT_EQ(input.actions(), "");
    EXPECT_EQ(clipboard.text(), "kept");
}

TEST_F(InserterTest, UntrustedProcessPostsNothingInEitherMode)
{
    trust.trusted = false;
    for (const InsertMode mode : { InsertMode::fast, InsertMode::slow }) {
        setMode(mode);
        clipboard.setText("kept");
        EXPECT_FALSE(Inserter::insert("salom"));
        EXPECT_EQ(clipboard.text(), "kept");
    }
    EXPECT_EQ(logLines(),
        (Lines { "insert: len=5 mode=fast AXTrusted=false", "insert: Accessibility yo'q",
            "insert: len=5 mode=slow AXTrusted=false", "insert: Accessibility yo'q" }));
    EXPECT_EQ(input.actions(), "");
    EXPECT_EQ(platform.mainLoop.activeTimers(), 0u);
}

TEST_F(InserterTest, FastModePastesAndRestoresThePreviousStringAfter600ms)
{
    clipboard.setText("previous");
    EXPECT_TRUE(Inserter::insert("Oʻzbekiston"));
    EXPECT_EQ(input.actions(), "wait(modifiers) down(ctrl+v) up(ctrl+v)");
    EXPECT_EQ(clipboard.text(), "Oʻzbekiston");
    EXPECT_EQ(logLines(), (Lines { "insert: len=11 mode=fast AXTrusted=true", "⌘V yuborildi (down=true up=true)" }));

    platform.mainLoop.advance(599ms);
    EXPECT_EQ(clipboard.text(), "Oʻzbekiston");
    platform.mainLoop.advance(1ms);
    EXPECT_EQ(clipboard.text(), "previous");
}

TEST_F(InserterTest, FastModeWithNoPreviousStringRestoresNothing)
{
    struct Row {
        const char* label;
        bool image;
    };
    for (const Row row : { Row { "empty clipboard", false }, Row { "image only", true } }) {
        clipboard.clear();
        if (row.image)
            clipboard.putImage();
        EXPECT_TRUE(Inserter::insert("matn")) << row.label;
        EXPECT_EQ(platform.mainLoop.activeTimers(), 0u) << row.label;
        platform.mainLoop.advance(1s);
        EXPECT_EQ(clipboard.text(), "matn") << row.label;
        EXPECT_FALSE(clipboard.holdsImage()) << row.label;
    }
}

TEST_F(InserterTest, TwoQuickPastesRestoreInTheOrderScheduled)
{
    clipboard.setText("first");
    Inserter::insert("second");
    platform.mainLoop.advance(300ms);
    Inserter::insert("third");
    platform.mainLoop.advance(300ms);
    EXPECT_EQ(clipboard.text(), "first");
    platform.mainLoop.advance(300ms);
    EXPECT_EQ(clipboard.text(), "second");
}

TEST_F(InserterTest, FastModeReportsMissingChordEventsAndStillSucceeds)
{
    struct Row {
        bool failDown;
        bool failUp;
        const char* line;
        const char* actions;
    };
    const Row rows[] = {
        { true, false, "⌘V yuborildi (down=false up=true)", "wait(modifiers) up(ctrl+v)" },
        { false, true, "⌘V yuborildi (down=true up=false)", "wait(modifiers) down(ctrl+v)" },
        { true, true, "⌘V yuborildi (down=false up=false)", "wait(modifiers)" },
    };
    for (const Row& row : rows) {
        talqo::RecordingSyntheticInput failing;
        talqo::Install<talqo::SyntheticInput> install(failing);
        failing.failPasteDown = row.failDown;
        failing.failPasteUp = row.failUp;
        clipboard.setText("old");
        EXPECT_TRUE(Inserter::insert("x"));
        EXPECT_EQ(logLines().back(), row.line);
        EXPECT_EQ(failing.actions(), row.actions);
        platform.mainLoop.advance(600ms);
        EXPECT_EQ(clipboard.text(), "old");
    }
}

TEST_F(InserterTest, SlowModeTypesOnePairPerUserPerceivedCharacter)
{
    struct Row {
        const char* label;
        std::string text;
        std::string actions;
        int characters;
    };
    const Row rows[] = {
        { "three letters", "abc", "down(a) up(a) down(b) up(b) down(c) up(c)", 3 },
        { "e with combining acute", "e\xCC\x81", "down(e\xCC\x81) up(e\xCC\x81)", 1 },
        { "flag emoji", "🇺🇿", "down(🇺🇿) up(🇺🇿)", 1 },
    };
    setMode(InsertMode::slow);
    for (const Row& row : rows) {
        talqo::RecordingSyntheticInput typing;
        talqo::Install<talqo::SyntheticInput> install(typing);
        clipboard.setText("untouched");
        EXPECT_TRUE(Inserter::insert(row.text)) << row.label;
        EXPECT_EQ(typing.actions(), "wait(modifiers) " + row.actions) << row.label;
        EXPECT_EQ(typing.pauses(), row.characters) << row.label;
        EXPECT_EQ(typing.pausedFor(), row.characters * 1500us) << row.label;
        EXPECT_EQ(logLines().back(), "insert(sekin): " + std::to_string(row.characters) + " belgi yuborildi")
            << row.label;
        EXPECT_EQ(clipboard.text(), "untouched") << row.label;
    }
}

TEST_F(InserterTest, SlowModeFailures)
{
    setMode(InsertMode::slow);
    input.failTypingSource = true;
    EXPECT_FALSE(Inserter::insert("abc"));
    EXPECT_EQ(logLines().back(), "insert(sekin): CGEventSource yaratilmadi");
    EXPECT_EQ(input.actions(), "wait(modifiers)");

    talqo::RecordingSyntheticInput failing;
    talqo::Install<talqo::SyntheticInput> install(failing);
    failing.failCharacter = 2;
    EXPECT_FALSE(Inserter::insert("abcd"));
    EXPECT_EQ(logLines().back(), "insert(sekin): hodisa yaratilmadi");
    EXPECT_EQ(failing.actions(), "wait(modifiers) down(a) up(a) down(b) up(b)") << "typed characters stay typed";
}

TEST_F(InserterTest, ModeIsReadAtEachCall)
{
    EXPECT_TRUE(Inserter::insert("a"));
    setMode(InsertMode::slow);
    EXPECT_TRUE(Inserter::insert("b"));
    platform.settings.rawSet("insert.mode", std::int64_t { 2 });
    EXPECT_TRUE(Inserter::insert("c"));
    EXPECT_EQ(input.actions(),
        "wait(modifiers) down(ctrl+v) up(ctrl+v) wait(modifiers) down(b) up(b) wait(modifiers) down(ctrl+v) "
        "up(ctrl+v)");
}

TEST_F(InserterTest, ModifiersStillHeldAreLoggedAndTheTextStillGoes)
{
    input.modifiersHeld = true;
    EXPECT_TRUE(Inserter::insert("a"));
    EXPECT_EQ(logLines(),
        (Lines { "insert: len=1 mode=fast AXTrusted=true", "insert: modifier keys still held after 2 s, sending anyway",
            "⌘V yuborildi (down=true up=true)" }));
}
