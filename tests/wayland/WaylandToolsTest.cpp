/*
 * Tests the wrappers around wtype, wl-copy and wl-paste, and the query for sway's focused window,
 * without a compositor. Shell scripts written by tool() take the place of the programs, and a
 * local socket server takes the place of sway. The fixture makes the scripts' folder the whole
 * PATH, so a tool that a test does not write counts as not installed. Answers come through
 * callbacks on Qt's event loop, so a test starts a call, turns the loop with spinUntil() until the
 * answer is there, and then compares it or the record the scripts left.
 */
#include "platform/Installed.h"
#include "platform/linux/qt/QtMainLoop.h"
#include "platform/linux/wayland/SwayFocusedWindow.h"
#include "platform/linux/wayland/ToolRun.h"
#include "platform/linux/wayland/WlClipboard.h"
#include "platform/linux/wayland/WtypeSyntheticInput.h"

#include "FakePlatform.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLocalServer>
#include <QLocalSocket>
#include <QTimer>

#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>

using namespace std::chrono_literals;
using talqo::ToolOutcome;
using talqo::ToolRun;

namespace {

// Runs the event loop until done() holds; the two minutes only bound a hang.
bool spinUntil(const std::function<bool()>& done)
{
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < 120000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    // Asks once more after the loop, so a condition that came true in the very last round still
    // counts.
    return done();
}

// Stand-ins for the Wayland tools in a folder that is the whole PATH.
class WaylandToolsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // PATH belongs to the whole process, so the old value is kept for TearDown() to put back
        // before the next test.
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
        // Declared before the run that writes to it through the callback, so it is destroyed after
        // the run. The run must stay in scope while the loop turns, or there would be nothing left
        // to answer.
        std::optional<ToolOutcome> outcome;
        ToolRun run(program, { "-x" }, "input", limit, [&](const ToolOutcome& ended) { outcome = ended; });
        spinUntil([&] { return outcome.has_value(); });
        return outcome;
    }

    talqo::test::FakePlatform platform;
    talqo::QtMainLoop mainLoop;
    talqo::Install<talqo::MainLoop> installMainLoop { mainLoop };
    std::string m_path;
};

} // namespace

TEST_F(WaylandToolsTest, EveryWayAToolCanEndIsAnOutcome)
{
    // Prints its input and then its first argument: "input" followed by " -x" and a newline gives
    // the "input -x\n" expected below.
    tool("echoes", "cat; echo \" $1\"");
    tool("fails", "echo 'Compositor does not support the virtual keyboard protocol' >&2; exit 1");
    // With exec the sleep takes the place of the shell, so stopping the tool stops the sleep
    // itself. Without it the sleep could live on as a child and hold the output open.
    tool("hangs", "exec sleep 600");
    // The tools that end by themselves get a limit that only bounds a hang:
    // a loaded machine may take seconds to start a shell.
    struct Row {
        const char* program;
        std::chrono::milliseconds limit;
        bool ok;
        const char* output;
        const char* failure;
    };
    // No script is written for "missing", which makes it the row for a program not found in PATH.
    // Only "hangs" is meant to reach its limit, and the limit appears in its failure text.
    const Row rows[] = {
        { "echoes", 60s, true, "input -x\n", "" },
        { "fails", 60s, false, "", "fails: exit status 1 (Compositor does not support the virtual keyboard protocol)" },
        { "missing", 60s, false, "", "missing: not installed" },
        { "hangs", 300ms, false, "", "hangs: no answer within 300 ms, stopped" },
    };
    for (const Row& row : rows) {
        // Each row runs both through the callback and through the blocking wait(), and the two
        // must give the same outcome.
        for (const bool waited : { false, true }) {
            const std::optional<ToolOutcome> outcome
                = waited ? ToolRun::wait(row.program, { "-x" }, "input", row.limit) : runAsync(row.program, row.limit);
            ASSERT_TRUE(outcome) << row.program;
            EXPECT_EQ(outcome->ok, row.ok) << row.program << " waited=" << waited;
            EXPECT_EQ(outcome->output, row.output) << row.program << " waited=" << waited;
            EXPECT_EQ(outcome->failure, row.failure) << row.program << " waited=" << waited;
        }
    }
}

TEST_F(WaylandToolsTest, TheMainLoopRunsWhileAToolIsWaitedFor)
{
    // The tool ends only once a timer of the main loop has run three times;
    // a run that held the main thread would see it overrun its limit instead.
    const std::filesystem::path signal = platform.root / "ticked";
    // The file is the only way out of the script's loop, and only the timer below writes it. The
    // tool can therefore end well only if the main loop kept turning during the run.
    tool("waits", "while [ ! -e '" + signal.string() + "' ]; do sleep 0.05; done; cat");
    int ticks = 0;
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        // Compares for equality so that the file is written once, while the timer goes on ticking
        // until the test ends.
        if (++ticks == 3)
            std::ofstream(signal) << "ticked";
    });
    ticker.start(10);
    const std::optional<ToolOutcome> outcome = runAsync("waits", 60s);
    ASSERT_TRUE(outcome);
    EXPECT_TRUE(outcome->ok) << outcome->failure;
    EXPECT_GE(ticks, 3);
}

TEST_F(WaylandToolsTest, AWtypeThatFailsInsertsNothingAndSaysWhy)
{
    // Reads all its input before failing, so the reported cause is the exit status with the
    // message and not a broken pipe while the text is being written.
    tool("wtype", "cat >/dev/null; echo 'Compositor does not support the virtual keyboard protocol' >&2; exit 1");
    talqo::WtypeSyntheticInput input("");
    const std::string why = "wtype: exit status 1 (Compositor does not support the virtual keyboard protocol)";

    std::optional<talqo::PasteChord> chord;
    // A failed chord still calls back. It says that the keys went neither down nor up, and carries
    // the same failure text a plain tool run gives.
    input.paste(talqo::PasteKeys::controlShiftV, [&](talqo::PasteChord posted) { chord = posted; });
    ASSERT_TRUE(spinUntil([&] { return chord.has_value(); }));
    EXPECT_FALSE(chord->down);
    EXPECT_FALSE(chord->up);
    EXPECT_EQ(chord->failure, why);

    const std::unique_ptr<talqo::TypingSession> typing = input.beginTyping();
    // Accepting a character proves nothing about its delivery: this returns true even with a wtype
    // that is bound to fail. The failure only comes out of sendSome().
    ASSERT_TRUE(typing->typeCharacter("ʻ", 1500us));
    talqo::TypingStep step = typing->sendSome();
    // sendSome() is polled, and "more" means that the end is not known yet. Each round turns the
    // event loop as well, which lets the tool's end be noticed. The last step is kept for the
    // checks below.
    ASSERT_TRUE(spinUntil([&] { return (step = typing->sendSome()).outcome != talqo::TypingStep::Outcome::more; }));
    EXPECT_EQ(step.outcome, talqo::TypingStep::Outcome::refused);
    EXPECT_EQ(step.failure, why);
}

TEST_F(WaylandToolsTest, WtypeGetsTheTextOnItsInputAndTheChordAsArguments)
{
    const std::filesystem::path record = platform.root / "record";
    // Appends the arguments as one line and then the input as it came, without a newline of its
    // own. One file thus holds both runs in their order.
    tool("wtype", "echo \"$*\" >> '" + record.string() + "'; cat >> '" + record.string() + "'");
    talqo::WtypeSyntheticInput input("");

    std::optional<talqo::PasteChord> chord;
    input.paste(talqo::PasteKeys::controlShiftV, [&](talqo::PasteChord posted) { chord = posted; });
    ASSERT_TRUE(spinUntil([&] { return chord.has_value(); }));
    EXPECT_TRUE(chord->down);

    const std::unique_ptr<talqo::TypingSession> typing = input.beginTyping();
    // Pieces that would be misread on a command line: a lone dash, an option, a space and a shell
    // substitution. Sent on the input they must come out as plain text, joined to "--h $(x)".
    for (const char* cluster : { "-", "-h", " ", "$(x)" })
        ASSERT_TRUE(typing->typeCharacter(cluster, 1500us));
    talqo::TypingStep step = typing->sendSome();
    ASSERT_TRUE(spinUntil([&] { return (step = typing->sendSome()).outcome != talqo::TypingStep::Outcome::more; }));
    EXPECT_EQ(step.outcome, talqo::TypingStep::Outcome::finished);

    std::ifstream file(record);
    const std::string recorded((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // The first line is the chord, which presses ctrl and shift, taps v and lets go in reverse
    // order, with no input after it. The second line is the typing run, whose closing dash makes
    // wtype read its text from the input that follows.
    EXPECT_EQ(recorded, "-s 50 -M ctrl -M shift -k v -m shift -m ctrl\n-s 50 -\n--h $(x)");
}

TEST_F(WaylandToolsTest, TheClipboardWithoutWlClipboardIsEmptyAndSaysWhy)
{
    talqo::WlClipboard clipboard;
    // Has no callback to report to, so its failure shows up only in the log. The read after it
    // must still answer, with nullopt, rather than leave its caller waiting.
    clipboard.setText("matn");
    std::optional<std::optional<std::string>> read;
    clipboard.readText([&](std::optional<std::string> text) { read = text; });
    ASSERT_TRUE(spinUntil([&] { return read.has_value(); }));
    EXPECT_EQ(*read, std::nullopt);
    EXPECT_TRUE(platform.systemLog.contains("clipboard: wl-copy: not installed"));
}

// The calls run one program at a time in their order, except that what an
// answer asks for comes right after it: a look and a change as one step.
TEST_F(WaylandToolsTest, ClipboardCallsRunInOrderAndAnAnswersCallsComeFirst)
{
    const std::filesystem::path held = platform.root / "held";
    const std::filesystem::path calls = platform.root / "calls";
    const std::string log = " >> '" + calls.string() + "'";
    // A slow wl-copy: a call that started the next one early would overtake it.
    tool("wl-copy",
        "sleep 0.2; if [ \"$1\" = --clear ]; then rm -f '" + held.string() + "'; echo clear" + log + "; else cat > '"
            + held.string() + "'; echo \"copy $(cat '" + held.string() + "')\"" + log + "; fi");
    // With no held file, as after a clear, cat fails and the script exits with 1. That is the case
    // which must be read as an empty clipboard.
    tool("wl-paste", "echo paste" + log + "; cat '" + held.string() + "' 2>/dev/null || exit 1");
    talqo::WlClipboard clipboard;

    std::vector<std::optional<std::string>> answers;
    clipboard.clear();
    clipboard.setText("birinchi");
    clipboard.readText([&](std::optional<std::string> text) {
        answers.push_back(text);
        // Asked for from inside the first answer, so it is copied straight after that paste and
        // ahead of "oxirgi". The second read therefore finds "oxirgi" and not this text.
        clipboard.setText("javobdan");
    });
    clipboard.setText("oxirgi");
    clipboard.readText([&](std::optional<std::string> text) { answers.push_back(text); });
    // This clear does run, since a read and not a new text comes next, and that read must find the
    // clipboard empty.
    clipboard.clear();
    clipboard.readText([&](std::optional<std::string> text) { answers.push_back(text); });
    // A new text replaces everything: the clear before it is not run.
    clipboard.clear();
    clipboard.setText("yangi");
    clipboard.readText([&](std::optional<std::string> text) { answers.push_back(text); });
    ASSERT_TRUE(spinUntil([&] { return answers.size() == 4; }));

    EXPECT_EQ(answers, (std::vector<std::optional<std::string>> { "birinchi", "oxirgi", std::nullopt, "yangi" }));
    std::ifstream file(calls);
    const std::string recorded((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // Eleven calls leave ten lines: the last clear is dropped in favour of "yangi". The very first
    // clear is recorded even though a text follows it.
    EXPECT_EQ(
        recorded, "clear\ncopy birinchi\npaste\ncopy javobdan\ncopy oxirgi\npaste\nclear\npaste\ncopy yangi\npaste\n");
}

TEST(SwayFocusedWindowTest, TheFocusedWindowIsFoundInTheTree)
{
    struct Row {
        const char* label;
        const char* tree;
        std::optional<talqo::WindowClass> window;
    };
    // A native window is known by its app_id, which becomes the class name, with the instance left
    // empty. For an XWayland window app_id is null, and class and instance come from
    // window_properties. The focus may sit at any depth, also among floating nodes. A focused
    // workspace has neither kind of name, so it is no window.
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

// A compositor on a socket of the test's own, answering GET_TREE as told.
TEST_F(WaylandToolsTest, TheFocusedWindowIsAskedWithoutWaitingForTheAnswer)
{
    const std::string tree = R"({"nodes":[{"focused":true,"app_id":"foot","nodes":[]}]})";
    // Builds a message of the i3 protocol: the six letters of the magic, then size and type as two
    // 32-bit numbers in the machine's own byte order, 14 bytes in all, then the body. The size is
    // passed apart from the body so that a row can announce one that does not match.
    auto reply = [](std::uint32_t type, std::uint32_t size, const std::string& body) {
        QByteArray message("i3-ipc");
        const std::uint32_t header[2] = { size, type };
        message.append(reinterpret_cast<const char*>(header), sizeof(header));
        return message + QByteArray::fromStdString(body);
    };
    struct Row {
        const char* label;
        QByteArray reply;
        bool inPieces;
        std::optional<std::string> found;
    };
    const Row rows[] = {
        { "the tree at once", reply(4, static_cast<std::uint32_t>(tree.size()), tree), false, "foot" },
        { "the tree in pieces", reply(4, static_cast<std::uint32_t>(tree.size()), tree), true, "foot" },
        { "no answer", QByteArray(), false, std::nullopt },
        { "a reply to another question", reply(0, static_cast<std::uint32_t>(tree.size()), tree), false, std::nullopt },
        { "a size no tree has", reply(4, 0xffffffffu, tree), false, std::nullopt },
    };
    for (const Row& row : rows) {
        const QString path = QString::fromStdString((platform.root / "sway-ipc.sock").string());
        // Each row listens on the same path, and a socket file left there would make listen()
        // fail.
        QLocalServer::removeServer(path);
        QLocalServer server;
        ASSERT_TRUE(server.listen(path)) << row.label;
        // Declared after the server and so destroyed before it. The timers write to client sockets
        // that belong to the server, and none may fire once those are gone.
        std::vector<std::unique_ptr<QTimer>> later;
        QObject::connect(&server, &QLocalServer::newConnection, [&] {
            QLocalSocket* client = server.nextPendingConnection();
            if (row.reply.isEmpty())
                return;
            if (!row.inPieces) {
                client->write(row.reply);
                return;
            }
            // Seven bytes a piece cut the 14-byte header in two, and the first piece ends one byte
            // into the size. Each piece waits as many milliseconds as its offset, so 0, 7 and 14
            // go out in that order and the reader has to collect them.
            for (qsizetype at = 0; at < row.reply.size(); at += 7) {
                later.push_back(std::make_unique<QTimer>());
                later.back()->setSingleShot(true);
                QObject::connect(later.back().get(), &QTimer::timeout,
                    [client, piece = row.reply.mid(at, 7)] { client->write(piece); });
                later.back()->start(static_cast<int>(at));
            }
        });

        // Only the silent compositor is meant to meet the limit; for the rest it bounds a hang.
        const std::chrono::milliseconds limit = row.reply.isEmpty() ? 1000ms : 60000ms;
        std::optional<std::optional<talqo::WindowClass>> answer;
        talqo::SwayFocusedWindow question(
            path.toStdString(), limit, [&](std::optional<talqo::WindowClass> window) { answer = std::move(window); });
        EXPECT_FALSE(answer.has_value()) << row.label << ": answered before the question was asked";
        ASSERT_TRUE(spinUntil([&] { return answer.has_value(); })) << row.label;
        // Checked apart from the name, so that a row expecting no window fails if one is reported.
        // The outer optional only says that the callback came.
        EXPECT_EQ(answer->has_value(), row.found.has_value()) << row.label;
        if (*answer && row.found) {
            EXPECT_EQ((*answer)->className, *row.found) << row.label;
        }
    }
}

TEST_F(WaylandToolsTest, NoCompositorToAskIsNoWindow)
{
    // An empty socket name, as when SWAYSOCK is not set, and a path nobody listens on. Both must
    // still call back, with nullopt, so that a caller is not left waiting.
    for (const std::string& socket : { std::string(), (platform.root / "nonexistent.sock").string() }) {
        std::optional<std::optional<talqo::WindowClass>> answer;
        talqo::SwayFocusedWindow question(
            socket, 1000ms, [&](std::optional<talqo::WindowClass> window) { answer = std::move(window); });
        ASSERT_TRUE(spinUntil([&] { return answer.has_value(); })) << socket;
        EXPECT_EQ(*answer, std::nullopt) << socket;
    }
}
