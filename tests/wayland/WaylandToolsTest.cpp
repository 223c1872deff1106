#include "platform/Installed.h"
#include "platform/linux/qt/QtMainLoop.h"
#include "platform/linux/wayland/SwayFocusedWindow.h"
#include "platform/linux/wayland/ToolRun.h"
#include "platform/linux/wayland/WlClipboard.h"
#include "platform/linux/wayland/WtypeSyntheticInput.h"

#include "FakePlatform.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>

using namespace std::chrono_literals;
using talqo::ToolOutcome;
using talqo::ToolRun;

namespace {

// Runs the event loop until done() holds or ten seconds pass.
bool spinUntil(const std::function<bool()>& done)
{
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    return done();
}

// Stand-ins for the Wayland tools in a folder that is the whole PATH.
class WaylandToolsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_path = std::getenv("PATH");
        std::filesystem::create_directories(bin());
        ::setenv("PATH", bin().c_str(), 1);
    }
    void TearDown() override { ::setenv("PATH", m_path.c_str(), 1); }

    std::filesystem::path bin() const { return platform.root / "bin"; }

    void tool(const std::string& name, const std::string& body)
    {
        const std::filesystem::path file = bin() / name;
        std::ofstream(file) << "#!/bin/sh\nPATH=/usr/bin:/bin\n" << body << "\n";
        std::filesystem::permissions(file, std::filesystem::perms::owner_all);
    }

    std::optional<ToolOutcome> runAsync(const std::string& program, std::chrono::milliseconds limit)
    {
        std::optional<ToolOutcome> outcome;
        ToolRun run(program, { "-x" }, "input", limit, [&](const ToolOutcome& ended) { outcome = ended; });
        spinUntil([&] { return outcome.has_value(); });
        return outcome;
    }

    bool logged(const std::string& line) const { return platform.systemLog.contains("[tovra] " + line); }

    talqo::test::FakePlatform platform;
    talqo::QtMainLoop mainLoop;
    talqo::Install<talqo::MainLoop> installMainLoop { mainLoop };
    std::string m_path;
};

} // namespace

TEST_F(WaylandToolsTest, EveryWayAToolCanEndIsAnOutcome)
{
    tool("echoes", "cat; echo \" $1\"");
    tool("fails", "echo 'Compositor does not support the virtual keyboard protocol' >&2; exit 1");
    tool("hangs", "exec sleep 60");
    struct Row {
        const char* program;
        bool ok;
        const char* output;
        const char* failure;
    };
    const Row rows[] = {
        { "echoes", true, "input -x\n", "" },
        { "fails", false, "", "fails: exit status 1 (Compositor does not support the virtual keyboard protocol)" },
        { "missing", false, "", "missing: not installed" },
        { "hangs", false, "", "hangs: no answer within 300 ms, stopped" },
    };
    for (const Row& row : rows) {
        for (const bool waited : { false, true }) {
            const std::optional<ToolOutcome> outcome
                = waited ? ToolRun::wait(row.program, { "-x" }, "input", 300ms) : runAsync(row.program, 300ms);
            ASSERT_TRUE(outcome) << row.program;
            EXPECT_EQ(outcome->ok, row.ok) << row.program << " waited=" << waited;
            EXPECT_EQ(outcome->output, row.output) << row.program << " waited=" << waited;
            EXPECT_EQ(outcome->failure, row.failure) << row.program << " waited=" << waited;
        }
    }
}

TEST_F(WaylandToolsTest, TheMainLoopRunsWhileAToolIsWaitedFor)
{
    tool("hangs", "exec sleep 60");
    int ticks = 0;
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&] { ++ticks; });
    ticker.start(10);
    EXPECT_FALSE(runAsync("hangs", 500ms)->ok);
    EXPECT_GT(ticks, 10);
}

TEST_F(WaylandToolsTest, AWtypeThatFailsInsertsNothingAndSaysWhy)
{
    tool("wtype", "cat >/dev/null; echo 'Compositor does not support the virtual keyboard protocol' >&2; exit 1");
    talqo::WtypeSyntheticInput input([] { return std::nullopt; });

    std::optional<talqo::PasteChord> chord;
    input.paste(talqo::PasteKeys::controlShiftV, [&](talqo::PasteChord posted) { chord = posted; });
    ASSERT_TRUE(spinUntil([&] { return chord.has_value(); }));
    EXPECT_FALSE(chord->down);
    EXPECT_FALSE(chord->up);

    const std::unique_ptr<talqo::TypingSession> typing = input.beginTyping();
    ASSERT_TRUE(typing->typeCharacter("ʻ", 1500us));
    talqo::TypingStep step = typing->sendSome();
    ASSERT_TRUE(spinUntil([&] { return (step = typing->sendSome()).outcome != talqo::TypingStep::Outcome::more; }));
    EXPECT_EQ(step.outcome, talqo::TypingStep::Outcome::refused);
    EXPECT_TRUE(logged("insert: wtype: exit status 1 (Compositor does not support the virtual keyboard protocol)"));
}

TEST_F(WaylandToolsTest, WtypeGetsTheTextOnItsInputAndTheChordAsArguments)
{
    const std::filesystem::path record = platform.root / "record";
    tool("wtype", "echo \"$*\" >> '" + record.string() + "'; cat >> '" + record.string() + "'");
    talqo::WtypeSyntheticInput input([] { return std::nullopt; });

    std::optional<talqo::PasteChord> chord;
    input.paste(talqo::PasteKeys::controlShiftV, [&](talqo::PasteChord posted) { chord = posted; });
    ASSERT_TRUE(spinUntil([&] { return chord.has_value(); }));
    EXPECT_TRUE(chord->down);

    const std::unique_ptr<talqo::TypingSession> typing = input.beginTyping();
    for (const char* cluster : { "-", "-h", " ", "$(x)" })
        ASSERT_TRUE(typing->typeCharacter(cluster, 1500us));
    talqo::TypingStep step = typing->sendSome();
    ASSERT_TRUE(spinUntil([&] { return (step = typing->sendSome()).outcome != talqo::TypingStep::Outcome::more; }));
    EXPECT_EQ(step.outcome, talqo::TypingStep::Outcome::finished);

    std::ifstream file(record);
    const std::string recorded((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    EXPECT_EQ(recorded, "-s 50 -M ctrl -M shift -k v -m shift -m ctrl\n-s 50 -\n--h $(x)");
}

TEST_F(WaylandToolsTest, TheClipboardWithoutWlClipboardIsEmptyAndSaysWhy)
{
    talqo::WlClipboard clipboard;
    clipboard.setText("matn");
    EXPECT_EQ(clipboard.text(), std::nullopt);
    EXPECT_TRUE(logged("clipboard: wl-copy: not installed"));
}

TEST(SwayFocusedWindowTest, TheFocusedWindowIsFoundInTheTree)
{
    struct Row {
        const char* label;
        const char* tree;
        std::optional<talqo::WindowClass> window;
    };
    const Row rows[] = {
        { "Wayland window", R"({"focused":false,"nodes":[{"nodes":[{"focused":true,"app_id":"foot","nodes":[]}]}]})",
            talqo::WindowClass { "", "foot" } },
        { "XWayland window",
            R"({"nodes":[{"floating_nodes":[{"focused":true,"app_id":null,
                "window_properties":{"class":"XTerm","instance":"xterm"}}]}]})",
            talqo::WindowClass { "xterm", "XTerm" } },
        { "an empty workspace", R"({"nodes":[{"type":"workspace","focused":true,"nodes":[]}]})", std::nullopt },
        { "nothing focused", R"({"nodes":[{"focused":false,"app_id":"foot"}]})", std::nullopt },
        { "not a tree", "i3-ipc garbage", std::nullopt },
    };
    for (const Row& row : rows) {
        const std::optional<talqo::WindowClass> found = talqo::SwayFocusedWindow::fromTree(row.tree);
        ASSERT_EQ(found.has_value(), row.window.has_value()) << row.label;
        if (found) {
            EXPECT_EQ(found->instance, row.window->instance) << row.label;
            EXPECT_EQ(found->className, row.window->className) << row.label;
        }
    }
}

TEST(SwayFocusedWindowTest, NoCompositorToAskIsNoWindow)
{
    EXPECT_EQ(talqo::SwayFocusedWindow::ask("", 100ms), std::nullopt);
    EXPECT_EQ(talqo::SwayFocusedWindow::ask("/nonexistent/sway-ipc.sock", 100ms), std::nullopt);
}
