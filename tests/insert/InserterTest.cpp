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

    // Starts an insertion; its outcome lands in the returned slot once reported.
    std::shared_ptr<std::optional<bool>> start(std::string_view text)
    {
        auto outcome = std::make_shared<std::optional<bool>>();
        Inserter::insert(text, [outcome](bool inserted) { *outcome = inserted; });
        return outcome;
    }
    // Inserts and runs the loop until the outcome is reported (or 10 virtual seconds).
    std::optional<bool> insert(std::string_view text)
    {
        const auto outcome = start(text);
        for (int step = 0; step < 1000 && !*outcome; ++step)
            platform.mainLoop.advance(10ms);
        return *outcome;
    }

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
    const auto outcome = start("");
    EXPECT_EQ(*outcome, std::nullopt) << "reported before insert returned";
    platform.mainLoop.runPending();
    EXPECT_EQ(*outcome, false);
    EXPECT_EQ(logLines(), (Lines { "insert: len=0 mode=fast inputTrusted=true", "insert: matn bo'sh" }));
    EXPECT_EQ(input.actions(), "");
    EXPECT_EQ(clipboard.text(), "kept");
}

TEST_F(InserterTest, UntrustedProcessPostsNothingInEitherMode)
{
    trust.trusted = false;
    for (const InsertMode mode : { InsertMode::fast, InsertMode::slow }) {
        setMode(mode);
        clipboard.setText("kept");
        EXPECT_EQ(insert("salom"), false);
        EXPECT_EQ(clipboard.text(), "kept");
    }
    EXPECT_EQ(logLines(),
        (Lines { "insert: len=5 mode=fast inputTrusted=false", "insert: boshqa oynalarga yozib bo'lmaydi",
            "insert: len=5 mode=slow inputTrusted=false", "insert: boshqa oynalarga yozib bo'lmaydi" }));
    EXPECT_EQ(input.actions(), "");
    EXPECT_EQ(platform.mainLoop.activeTimers(), 0u);
}

TEST_F(InserterTest, FastModePastesAndRestoresThePreviousStringAfter600ms)
{
    clipboard.setText("previous");
    EXPECT_EQ(insert("Oʻzbekiston"), true);
    EXPECT_EQ(input.actions(), "wait(modifiers) down(ctrl+v) up(ctrl+v)");
    EXPECT_EQ(clipboard.text(), "Oʻzbekiston");
    EXPECT_EQ(logLines(),
        (Lines { "insert: len=11 mode=fast inputTrusted=true", "insert: method=Ctrl+V (focused window unknown)",
            "Ctrl+V yuborildi (down=true up=true)" }));

    platform.mainLoop.advance(589ms);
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
        EXPECT_EQ(insert("matn"), true) << row.label;
        EXPECT_EQ(platform.mainLoop.activeTimers(), 0u) << row.label;
        platform.mainLoop.advance(1s);
        EXPECT_EQ(clipboard.text(), "matn") << row.label;
        EXPECT_FALSE(clipboard.holdsImage()) << row.label;
    }
}

// A window may ask for the clipboard well after it got the paste keys (GTK,
// terminals): where the clipboard tells its reads, the previous string comes
// back once the window has taken the text, or after a limit when it never does.
TEST_F(InserterTest, APreviousStringComesBackOnlyOnceTheWindowHasTakenTheText)
{
    clipboard.countsTakes = true;
    struct Row {
        const char* label;
        bool taken;
    };
    for (const Row row : { Row { "read 3 s after the keys", true }, Row { "never read", false } }) {
        SCOPED_TRACE(row.label);
        clipboard.setText("previous");
        clipboard.take();
        ASSERT_EQ(insert("matn"), true);
        platform.mainLoop.advance(3s);
        EXPECT_EQ(clipboard.text(), "matn");
        if (row.taken) {
            clipboard.take();
            platform.mainLoop.advance(10ms);
        } else {
            platform.mainLoop.advance(6900ms);
            EXPECT_EQ(clipboard.text(), "matn");
            platform.mainLoop.advance(200ms);
        }
        EXPECT_EQ(clipboard.text(), "previous");
        EXPECT_EQ(platform.mainLoop.activeTimers(), 0u);
    }
}

// A restore due while a later text is on the clipboard would hand the
// window being pasted into (or the user) an older text.
TEST_F(InserterTest, ARestoreYieldsToWhateverWasPutOnTheClipboardSince)
{
    clipboard.setText("first");
    EXPECT_EQ(insert("second"), true);
    platform.mainLoop.advance(300ms);
    EXPECT_EQ(insert("third"), true);
    platform.mainLoop.advance(300ms);
    EXPECT_EQ(clipboard.text(), "third");
    platform.mainLoop.advance(300ms);
    EXPECT_EQ(clipboard.text(), "second");

    EXPECT_EQ(insert("fourth"), true);
    clipboard.setText("a file's text");
    platform.mainLoop.advance(600ms);
    EXPECT_EQ(clipboard.text(), "a file's text");
}

// The chord pastes whatever the clipboard holds: without the text there,
// nothing is sent and nothing is claimed.
TEST_F(InserterTest, APasteWaitsForTheClipboardToHoldTheText)
{
    clipboard.setText("old");
    clipboard.refusesText = true;
    EXPECT_EQ(insert("matn"), false);
    EXPECT_EQ(input.actions(), "");
    EXPECT_EQ(logLines().back(), "insert: the clipboard does not hold the text, nothing pasted");
    EXPECT_EQ(platform.mainLoop.activeTimers(), 0u);
}

TEST_F(InserterTest, FastModeReportsMissingChordEventsAndFailsWithoutTheKeyDown)
{
    struct Row {
        bool failDown;
        bool failUp;
        const char* line;
        const char* actions;
        bool inserted;
    };
    const Row rows[] = {
        { true, false, "Ctrl+V yuborildi (down=false up=true)", "wait(modifiers) up(ctrl+v)", false },
        { false, true, "Ctrl+V yuborildi (down=true up=false)", "wait(modifiers) down(ctrl+v)", true },
        { true, true, "Ctrl+V yuborildi (down=false up=false)", "wait(modifiers)", false },
    };
    for (const Row& row : rows) {
        talqo::RecordingSyntheticInput failing;
        talqo::Install<talqo::SyntheticInput> install(failing);
        failing.failPasteDown = row.failDown;
        failing.failPasteUp = row.failUp;
        clipboard.setText("old");
        EXPECT_EQ(insert("x"), row.inserted) << row.line;
        EXPECT_EQ(logLines().back(), row.line);
        EXPECT_EQ(failing.actions(), row.actions);
        EXPECT_EQ(clipboard.text(), "x") << "the text stays for a paste by hand";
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
        EXPECT_EQ(insert(row.text), true) << row.label;
        EXPECT_EQ(typing.actions(), "wait(modifiers) " + row.actions + " sent") << row.label;
        EXPECT_EQ(typing.pauses(), row.characters) << row.label;
        EXPECT_EQ(typing.pausedFor(), row.characters * 1500us) << row.label;
        EXPECT_EQ(logLines().back(), "insert(sekin): " + std::to_string(row.characters) + " belgi yuborildi")
            << row.label;
        EXPECT_EQ(clipboard.text(), "untouched") << row.label;
    }
}

TEST_F(InserterTest, TypingIsReportedOnlyWhenTheLastStepHasBeenSent)
{
    setMode(InsertMode::slow);
    input.sendSteps = 3;
    input.stepWait = 20ms;
    const auto outcome = start("abc");
    platform.mainLoop.runPending();
    EXPECT_EQ(input.actions(), "wait(modifiers) down(a) up(a) down(b) up(b) down(c) up(c) sent");
    platform.mainLoop.advance(39ms);
    EXPECT_EQ(*outcome, std::nullopt);
    EXPECT_EQ(logLines().back(), "insert: method=typed (slow mode)");
    platform.mainLoop.advance(1ms);
    EXPECT_EQ(*outcome, true);
    EXPECT_EQ(input.actions(), "wait(modifiers) down(a) up(a) down(b) up(b) down(c) up(c) sent sent sent");
    EXPECT_EQ(logLines().back(), "insert(sekin): 3 belgi yuborildi");
}

TEST_F(InserterTest, SlowModeFailures)
{
    setMode(InsertMode::slow);
    input.failTypingSource = true;
    EXPECT_EQ(insert("abc"), false);
    EXPECT_EQ(logLines().back(), "insert(sekin): CGEventSource yaratilmadi");
    EXPECT_EQ(input.actions(), "wait(modifiers)");

    talqo::RecordingSyntheticInput failing;
    talqo::Install<talqo::SyntheticInput> install(failing);
    failing.failCharacter = 2;
    EXPECT_EQ(insert("abcd"), false);
    EXPECT_EQ(logLines().back(), "insert(sekin): hodisa yaratilmadi");
    EXPECT_EQ(failing.actions(), "wait(modifiers) down(a) up(a) down(b) up(b) sent") << "typed characters stay typed";
}

TEST_F(InserterTest, AKeyTheSystemRefusesEndsTheTypingAsNotInserted)
{
    setMode(InsertMode::slow);
    input.sendSteps = 3;
    input.refuseAtStep = 2;
    EXPECT_EQ(insert("abc"), false);
    EXPECT_EQ(input.actions(), "wait(modifiers) down(a) up(a) down(b) up(b) down(c) up(c) sent sent");
    EXPECT_EQ(logLines().back(), "insert(sekin): hodisa yaratilmadi");
    EXPECT_FALSE(platform.systemLog.contains("[tovra] insert(sekin): 3 belgi yuborildi"));
}

TEST_F(InserterTest, ModeIsReadAtEachCall)
{
    EXPECT_EQ(insert("a"), true);
    setMode(InsertMode::slow);
    EXPECT_EQ(insert("b"), true);
    platform.settings.rawSet("insert.mode", std::int64_t { 2 });
    EXPECT_EQ(insert("c"), true);
    EXPECT_EQ(input.actions(),
        "wait(modifiers) down(ctrl+v) up(ctrl+v) wait(modifiers) down(b) up(b) sent wait(modifiers) down(ctrl+v) "
        "up(ctrl+v)");
}

TEST_F(InserterTest, HeldModifiersAreWaitedForOnTheMainLoop)
{
    // Released after 30 checks, 10 ms apart: the paste follows, with no log line.
    input.modifiersHeldFor = 30;
    const auto outcome = start("a");
    platform.mainLoop.advance(280ms);
    EXPECT_EQ(input.actions(), "wait(modifiers)") << "nothing sent while the keys are down";
    EXPECT_EQ(*outcome, std::nullopt);
    platform.mainLoop.advance(20ms);
    platform.mainLoop.runPending();
    EXPECT_EQ(*outcome, true);
    EXPECT_EQ(input.actions(), "wait(modifiers) down(ctrl+v) up(ctrl+v)");
    EXPECT_EQ(logLines().back(), "Ctrl+V yuborildi (down=true up=true)");
}

TEST_F(InserterTest, ModifiersStillHeldAfterTwoSecondsAreLoggedAndTheTextStillGoes)
{
    input.modifiersHeldFor = -1;
    const auto outcome = start("a");
    platform.mainLoop.advance(1990ms);
    EXPECT_EQ(*outcome, std::nullopt);
    platform.mainLoop.advance(10ms);
    platform.mainLoop.runPending();
    EXPECT_EQ(*outcome, true);
    EXPECT_EQ(logLines(),
        (Lines { "insert: len=1 mode=fast inputTrusted=true", "insert: method=Ctrl+V (focused window unknown)",
            "insert: modifier keys still held after 2 s, sending anyway", "Ctrl+V yuborildi (down=true up=true)" }));
}

TEST_F(InserterTest, AnInsertionStartedWhileAnotherRunsWaitsForIt)
{
    setMode(InsertMode::slow);
    input.sendSteps = 2;
    input.stepWait = 50ms;
    const auto first = start("a");
    const auto second = start("b");
    platform.mainLoop.runPending();
    EXPECT_EQ(input.actions(), "wait(modifiers) down(a) up(a) sent");
    platform.mainLoop.advance(50ms);
    EXPECT_EQ(*first, true);
    EXPECT_EQ(*second, std::nullopt);
    platform.mainLoop.advance(100ms);
    EXPECT_EQ(*second, true);
    EXPECT_EQ(input.actions(), "wait(modifiers) down(a) up(a) sent sent wait(modifiers) down(b) up(b) sent sent");
}

TEST_F(InserterTest, PasteKeysFollowTheFocusedWindow)
{
    struct Row {
        const char* label;
        std::optional<talqo::WindowClass> window;
        const char* userList;
        const char* methodLine;
        const char* actions;
        const char* sentLine;
    };
    const char* kControlVSent = "Ctrl+V yuborildi (down=true up=true)";
    const char* kControlShiftVSent = "Ctrl+Shift+V yuborildi (down=true up=true)";
    const Row rows[] = {
        { "text editor", talqo::WindowClass { "gedit", "Gedit" }, nullptr, "insert: method=Ctrl+V (window class Gedit)",
            "wait(modifiers) down(ctrl+v) up(ctrl+v)", kControlVSent },
        { "VTE terminal", talqo::WindowClass { "lxterminal", "Lxterminal" }, nullptr,
            "insert: method=Ctrl+Shift+V (window class Lxterminal is a terminal)",
            "wait(modifiers) down(ctrl+shift+v) up(ctrl+shift+v)", kControlShiftVSent },
        { "class matched in any case", talqo::WindowClass { "", "KITTY" }, nullptr,
            "insert: method=Ctrl+Shift+V (window class KITTY is a terminal)",
            "wait(modifiers) down(ctrl+shift+v) up(ctrl+shift+v)", kControlShiftVSent },
        { "matched by instance", talqo::WindowClass { "gnome-terminal-server", "Gnome-terminal" }, nullptr,
            "insert: method=Ctrl+Shift+V (window class Gnome-terminal is a terminal)",
            "wait(modifiers) down(ctrl+shift+v) up(ctrl+shift+v)", kControlShiftVSent },
        { "xterm has no clipboard key", talqo::WindowClass { "xterm", "XTerm" }, nullptr,
            "insert: method=typed (window class XTerm is a terminal without a clipboard paste key)",
            "wait(modifiers) down(x) up(x) sent", "insert(sekin): 1 belgi yuborildi" },
        { "listed by the user", talqo::WindowClass { "myterm", "MyTerm" }, "other  myterm;",
            "insert: method=Ctrl+Shift+V (window class MyTerm is listed in insert.terminals)",
            "wait(modifiers) down(ctrl+shift+v) up(ctrl+shift+v)", kControlShiftVSent },
        { "user list overrides the table", talqo::WindowClass { "xterm", "XTerm" }, "XTERM",
            "insert: method=Ctrl+Shift+V (window class XTerm is listed in insert.terminals)",
            "wait(modifiers) down(ctrl+shift+v) up(ctrl+shift+v)", kControlShiftVSent },
        { "unknown window", std::nullopt, nullptr, "insert: method=Ctrl+V (focused window unknown)",
            "wait(modifiers) down(ctrl+v) up(ctrl+v)", kControlVSent },
    };
    for (const Row& row : rows) {
        talqo::RecordingSyntheticInput focused;
        talqo::Install<talqo::SyntheticInput> install(focused);
        focused.window = row.window;
        if (row.userList)
            platform.settings.setString("insert.terminals", row.userList);
        else
            platform.settings.remove("insert.terminals");
        clipboard.setText("x");
        EXPECT_EQ(insert("x"), true) << row.label;
        const Lines lines = logLines();
        EXPECT_EQ(lines[lines.size() - 2], row.methodLine) << row.label;
        EXPECT_EQ(lines.back(), row.sentLine) << row.label;
        EXPECT_EQ(focused.actions(), row.actions) << row.label;
        EXPECT_EQ(clipboard.text(), "x") << row.label;
        platform.mainLoop.advance(1s);
    }
}

TEST_F(InserterTest, SlowModeTypesIntoTerminalsToo)
{
    setMode(InsertMode::slow);
    input.window = talqo::WindowClass { "lxterminal", "Lxterminal" };
    EXPECT_EQ(insert("ab"), true);
    EXPECT_EQ(input.actions(), "wait(modifiers) down(a) up(a) down(b) up(b) sent");
}

TEST_F(InserterTest, AHandEditedTerminalListThatIsNoListIsIgnoredWithOneLogLine)
{
    input.window = talqo::WindowClass { "myterm", "MyTerm" };
    platform.settings.setString("insert.terminals", "MyTerm=yes");
    EXPECT_EQ(insert("x"), true);
    EXPECT_EQ(insert("y"), true);
    const Lines lines = logLines();
    EXPECT_EQ(
        std::count(lines.begin(), lines.end(), "insert: insert.terminals ignored, not a list of window class names"),
        1);
    EXPECT_EQ(lines.back(), "Ctrl+V yuborildi (down=true up=true)");
    EXPECT_EQ(lines[lines.size() - 2], "insert: method=Ctrl+V (window class MyTerm)");
    EXPECT_EQ(input.actions(), "wait(modifiers) down(ctrl+v) up(ctrl+v) wait(modifiers) down(ctrl+v) up(ctrl+v)");
}

// Where the focused window cannot be known, the user may choose Shift+Insert,
// which terminals take too; a known window keeps its own keys.
TEST_F(InserterTest, AnUnknownWindowGetsThePasteKeysTheUserChose)
{
    const struct {
        const char* label;
        const char* setting;
        std::optional<talqo::WindowClass> window;
        const char* methodLine;
        const char* actions;
    } rows[] = {
        { "not set", nullptr, std::nullopt, "insert: method=Ctrl+V (focused window unknown)",
            "wait(modifiers) down(ctrl+v) up(ctrl+v)" },
        { "Ctrl+V chosen", "ctrl-v", std::nullopt, "insert: method=Ctrl+V (focused window unknown)",
            "wait(modifiers) down(ctrl+v) up(ctrl+v)" },
        { "Shift+Insert chosen", "shift-insert", std::nullopt, "insert: method=Shift+Insert (focused window unknown)",
            "wait(modifiers) down(shift+insert) up(shift+insert)" },
        { "a known window", "shift-insert", talqo::WindowClass { "gedit", "Gedit" },
            "insert: method=Ctrl+V (window class Gedit)", "wait(modifiers) down(ctrl+v) up(ctrl+v)" },
        { "a known terminal", "shift-insert", talqo::WindowClass { "lxterminal", "Lxterminal" },
            "insert: method=Ctrl+Shift+V (window class Lxterminal is a terminal)",
            "wait(modifiers) down(ctrl+shift+v) up(ctrl+shift+v)" },
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.label);
        talqo::RecordingSyntheticInput focused;
        talqo::Install<talqo::SyntheticInput> install(focused);
        focused.window = row.window;
        if (row.setting)
            platform.settings.setString("insert.unknownWindowPaste", row.setting);
        else
            platform.settings.remove("insert.unknownWindowPaste");
        EXPECT_EQ(insert("x"), true);
        const Lines lines = logLines();
        EXPECT_EQ(lines[lines.size() - 2], row.methodLine);
        EXPECT_EQ(focused.actions(), row.actions);
        platform.mainLoop.advance(1s);
    }
}

TEST_F(InserterTest, AHandEditedUnknownWindowKeyThatIsNoChoiceIsIgnoredWithOneLogLine)
{
    platform.settings.setString("insert.unknownWindowPaste", "Shift+Insert");
    EXPECT_EQ(insert("x"), true);
    EXPECT_EQ(insert("y"), true);
    const Lines lines = logLines();
    EXPECT_EQ(std::count(lines.begin(), lines.end(),
                  "insert: insert.unknownWindowPaste ignored, neither ctrl-v nor shift-insert"),
        1);
    EXPECT_EQ(input.actions(), "wait(modifiers) down(ctrl+v) up(ctrl+v) wait(modifiers) down(ctrl+v) up(ctrl+v)");
}

// Where typing could lose characters (the portal's compositor drops those
// its layout lacks), the take is pasted whole instead, and the log says why.
TEST_F(InserterTest, TypingThatWouldDropCharactersIsPastedInstead)
{
    setMode(InsertMode::slow);
    input.gap = "the keyboard layout has no key for \u201c\u02bb\u201d";
    clipboard.setText("x");
    EXPECT_EQ(insert("g\u02bbalaba"), true);
    const Lines lines = logLines();
    EXPECT_EQ(lines[lines.size() - 2],
        "insert: method=Ctrl+V (not typed: the keyboard layout has no key for \u201c\u02bb\u201d)");
    EXPECT_EQ(input.actions(), "wait(modifiers) down(ctrl+v) up(ctrl+v)");
    EXPECT_EQ(clipboard.text(), "g\u02bbalaba");
}
