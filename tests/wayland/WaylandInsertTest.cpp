/*
 * Drives the real insertion path against a live sway session and checks what arrives in a focused
 * window, what the log says and what the compositor's clipboard holds. A test calls startSession()
 * to pick and install the ports, sets the insert mode, brings up a receiving window, and then
 * inserts. The window must have the focus before the insertion, since the keys go to whatever
 * window is focused. The tests change PATH to take tools away or replace them, and put it back in
 * the same process afterwards.
 */
#include "insert/Inserter.h"
#include "insert/PrefsInsertMode.h"
#include "platform/Installed.h"
#include "platform/linux/LinuxSession.h"
#include "platform/linux/SessionPorts.h"
#include "platform/linux/qt/QtMainLoop.h"
#include "platform/linux/wayland/ToolRun.h"
#include "platform/linux/x11/X11Connection.h"

#include "FakePlatform.h"
#include "FootReceiver.h"
#include "X11TestSupport.h"

#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>

using talqo::InsertMode;
using talqo::test::FootReceiver;
namespace Inserter = talqo::Inserter;

namespace {

// Starts with a letter whose key the window must take with a new keymap:
// the first key of a virtual keyboard is the one a window loses.
const std::string kPhrase = "Oʻzbekiston gʻalaba — Привет, dunyo!";

// What wl-paste reads from the compositor's clipboard.
std::optional<std::string> compositorClipboard()
{
    // The tool is named by its full path, so the tests that change PATH still read the real
    // clipboard. A failed run gives nullopt, which equals no text in a comparison.
    const talqo::ToolOutcome outcome
        = talqo::ToolRun::wait("/usr/bin/wl-paste", { "--no-newline" }, {}, std::chrono::milliseconds(2000));
    return outcome.ok ? std::optional(outcome.output) : std::nullopt;
}

// The insertion path Talqo chooses at start-up in this session, with Qt's
// main loop and everything else fake.
class WaylandInsertTest : public ::testing::Test {
protected:
    void SetUp() override { std::filesystem::create_directories(platform.home()); }

    // The order matters: the plan comes from the session's facts, the ports from the plan, and the
    // installs point at the ports. The facts are read at this call, so a test that alters the
    // environment must do so before it.
    void startSession()
    {
        plan = talqo::SessionPlans::choose(talqo::LinuxSession::facts());
        ports = talqo::SessionPorts::forPlan(plan, x11);
        installs.emplace(*ports.inputTrust, *ports.syntheticInput, *ports.clipboard);
    }

    // As the dictation cycle does: the text on the clipboard, then inserted.
    std::optional<bool> dictate(const std::string& text)
    {
        ports.clipboard->clear();
        ports.clipboard->setText(text);
        // Stays empty if no callback comes within the 30 seconds, so a comparison with either true
        // or false fails on a hang.
        std::optional<bool> outcome;
        Inserter::insert(text, [&](bool inserted) { outcome = inserted; });
        talqo::test::spinUntil([&] { return outcome.has_value(); }, 30000);
        return outcome;
    }

    bool logged(const std::string& line) const { return platform.systemLog.contains("[tovra] " + line); }

    // Holds the three installs as one object, so that they can be made together in startSession(),
    // once the ports exist.
    struct Installs {
        Installs(talqo::InputTrust& trust, talqo::SyntheticInput& input, talqo::Clipboard& clipboard)
            : trust(trust)
            , input(input)
            , clipboard(clipboard)
        {
        }
        talqo::Install<talqo::InputTrust> trust;
        talqo::Install<talqo::SyntheticInput> input;
        talqo::Install<talqo::Clipboard> clipboard;
    };

    talqo::test::FakePlatform platform;
    talqo::QtMainLoop mainLoop;
    talqo::Install<talqo::MainLoop> installMainLoop { mainLoop };
    talqo::X11Connection x11;
    talqo::SessionPlan plan;
    talqo::SessionPorts ports;
    // Declared last and so destroyed first: the installs go away while the ports they refer to are
    // still alive.
    std::optional<Installs> installs;
};

} // namespace

TEST_F(WaylandInsertTest, SwayIsSeenAsAWaylandSessionWithAVirtualKeyboard)
{
    const talqo::SessionFacts facts = talqo::LinuxSession::facts();
    EXPECT_EQ(facts.session, talqo::SessionType::wayland);
    // A Wayland session still has an X display here, because the tests themselves run on XWayland.
    EXPECT_TRUE(facts.xDisplay);
    EXPECT_TRUE(facts.virtualKeyboard);
    EXPECT_TRUE(facts.dataControl);
    EXPECT_EQ(talqo::SessionPlans::choose(facts).logLine(),
        "session: wayland; windows: xcb; insertion: wtype (the compositor offers a virtual keyboard); clipboard: "
        "wl-copy; hotkey: X11 grab (X windows only)");
}

TEST_F(WaylandInsertTest, TextIsTypedIntoANativeTerminalWhole)
{
    startSession();
    talqo::Prefs::setInsertMode(InsertMode::slow);
    FootReceiver foot;
    ASSERT_TRUE(foot.start());

    EXPECT_EQ(dictate(kPhrase), true);
    EXPECT_TRUE(foot.waitForText(kPhrase)) << "received: " << foot.text();
    EXPECT_TRUE(logged("insert: method=typed (slow mode)"));
}

// Each take brings a keymap of its own to the window; a key sent before the
// window has taken it is lost, most often the first.
TEST_F(WaylandInsertTest, TakesInARowArriveWholeWhetherTypedOrPasted)
{
    startSession();
    FootReceiver foot;
    ASSERT_TRUE(foot.start());

    // The terminal's record is never reset, so the expected text grows with each take. After the
    // second take it is "Xush Привет ", and a letter lost in one take would also fail the takes
    // after it. Four rounds of three takes switch between typing and pasting, twelve insertions
    // into one window.
    std::string expected;
    for (const InsertMode mode : { InsertMode::slow, InsertMode::fast, InsertMode::slow, InsertMode::fast }) {
        for (const std::string take : { "Xush ", "Привет ", "gʻalaba " }) {
            talqo::Prefs::setInsertMode(mode);
            ASSERT_EQ(dictate(take), true);
            expected += take;
            EXPECT_TRUE(foot.waitForText(expected)) << "received: " << foot.text();
        }
    }
}

// A wl-copy that ends without the compositor taking the text, as one
// stopped on a busy machine: the chord would paste the old clipboard.
TEST_F(WaylandInsertTest, TextTheClipboardDidNotTakeIsNotPasted)
{
    startSession();
    talqo::Prefs::setInsertMode(InsertMode::fast);
    FootReceiver foot;
    ASSERT_TRUE(foot.start());
    // Goes through the real wl-copy, as PATH is still unchanged. This is the old text that must
    // survive to the end of the test.
    ports.clipboard->setText("eski");

    const std::filesystem::path bin = platform.root / "bin";
    std::filesystem::create_directories(bin);
    std::ofstream(bin / "wl-copy") << "#!/bin/sh\ncat >/dev/null\n";
    std::filesystem::permissions(bin / "wl-copy", std::filesystem::perms::owner_all);
    const std::string path = std::getenv("PATH");
    ::setenv("PATH", (bin.string() + ":" + path).c_str(), 1);
    std::optional<bool> outcome;
    // Called directly and not through dictate(), so there is no clear() or setText() by the test
    // between "eski" and the insertion.
    Inserter::insert(kPhrase, [&](bool inserted) { outcome = inserted; });
    talqo::test::spinUntil([&] { return outcome.has_value(); }, 30000);
    ::setenv("PATH", path.c_str(), 1);

    EXPECT_EQ(outcome, false);
    EXPECT_TRUE(logged("insert: the clipboard does not hold the text, nothing pasted"));
    // That nothing arrives cannot be waited for as an event. The pause gives a late chord time to
    // reach the terminal before its text is compared with the empty string.
    talqo::test::spinPast(700);
    EXPECT_EQ(foot.text(), "");
    EXPECT_EQ(compositorClipboard(), "eski");
}

TEST_F(WaylandInsertTest, NativeTerminalGetsTheTextPastedWithControlShiftV)
{
    startSession();
    talqo::Prefs::setInsertMode(InsertMode::fast);
    FootReceiver foot;
    ASSERT_TRUE(foot.start());

    EXPECT_EQ(dictate(kPhrase), true);
    EXPECT_TRUE(foot.waitForText(kPhrase)) << "received: " << foot.text();
    EXPECT_TRUE(logged("insert: method=Ctrl+Shift+V (window class foot is a terminal)"));
    // Looks at the clipboard only after a pause, so that a change made shortly after the paste
    // would be noticed too.
    talqo::test::spinPast(700);
    EXPECT_EQ(compositorClipboard(), kPhrase);
}

TEST_F(WaylandInsertTest, NativeQtWindowGetsTheTextPastedWithControlV)
{
    startSession();
    talqo::Prefs::setInsertMode(InsertMode::fast);
    talqo::test::ProbeClient probe;
    // The test's main sets QT_QPA_PLATFORM to xcb for the whole process, and child processes
    // inherit that by default. The argument takes precedence over the variable and makes the probe
    // a native Wayland window.
    ASSERT_TRUE(probe.start({ QStringLiteral("-platform"), QStringLiteral("wayland") }));
    ASSERT_TRUE(talqo::test::waitForFocus("talqo_text_probe"));

    EXPECT_EQ(dictate(kPhrase), true);
    EXPECT_TRUE(probe.waitForText(kPhrase)) << "received: " << probe.lastText();
    EXPECT_TRUE(logged("insert: method=Ctrl+V (window class talqo_text_probe)"));
}

TEST_F(WaylandInsertTest, WithoutTheToolsNothingIsClaimedAndTheTextIsOnTheClipboard)
{
    // The home folder stands in for PATH only while the plan is chosen, so the tools are not found
    // there. The old PATH must be back before foot is started, because foot is looked up by name.
    const std::string path = std::getenv("PATH");
    ::setenv("PATH", platform.home().c_str(), 1);
    startSession();
    ::setenv("PATH", path.c_str(), 1);
    ASSERT_EQ(plan.keys, talqo::KeyInjection::none);
    ASSERT_EQ(plan.clipboard, talqo::ClipboardAccess::qt);
    talqo::Prefs::setInsertMode(InsertMode::fast);
    FootReceiver foot;
    ASSERT_TRUE(foot.start());

    // The outcome is false although the text did reach the clipboard: true is kept for text that
    // was put into a window.
    EXPECT_EQ(dictate(kPhrase), false);
    EXPECT_TRUE(logged("insert: boshqa oynalarga yozib bo'lmaydi"));
    // Polls, because the text is set through Qt on the X side and takes a moment to show up in the
    // compositor's clipboard.
    EXPECT_TRUE(talqo::test::spinUntil([] { return compositorClipboard() == kPhrase; }, 5000))
        << "the compositor's clipboard: " << compositorClipboard().value_or("(none)");
    EXPECT_EQ(foot.text(), "");
}
