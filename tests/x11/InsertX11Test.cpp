#include "insert/Inserter.h"
#include "insert/PrefsInsertMode.h"

#include "FakePlatform.h"
#include "X11InsertionPlatform.h"
#include "X11TestSupport.h"

#include <QTimer>

#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

// After gtest: Xlib defines macros (Bool, Status) that its headers use as names.
#include "platform/linux/x11/X11WindowPing.h"
#include "platform/linux/x11/XkbTypingSession.h"

using namespace std::chrono_literals;
using talqo::InsertMode;
namespace Inserter = talqo::Inserter;

namespace {

class InsertX11Test : public ::testing::Test, protected talqo::test::X11InsertionPlatform {
protected:
    void SetUp() override
    {
        std::filesystem::create_directories(platform.home());
        ASSERT_TRUE(connection.display()) << "no X display";
        ASSERT_TRUE(trust.isTrusted()) << "no XTEST";
        ASSERT_TRUE(probe.start()) << "the probe client did not get the focus";
    }

    // Inserts as the dictation cycle does and runs the event loop until the outcome comes.
    std::optional<bool> insert(const std::string& text)
    {
        std::optional<bool> outcome;
        Inserter::insert(text, [&](bool inserted) { outcome = inserted; });
        talqo::test::spinUntil([&] { return outcome.has_value(); }, 60000);
        return outcome;
    }

    talqo::test::TestKeyboard keyboard;
    talqo::test::ProbeClient probe;
};

// Whether the focused window has handled every key sent on display so far:
// it answers a ping sent after them. What it would have typed is then in.
bool windowCaughtUp(Display* display)
{
    const std::unique_ptr<talqo::X11WindowPing> ping = talqo::X11WindowPing::send(display);
    return ping && talqo::test::spinUntil([&] { return ping->answered(); }, 60000);
}

struct TypedCase {
    const char* label;
    std::string text;
    bool capsLock;
};

void PrintTo(const TypedCase& c, std::ostream* out)
{
    *out << c.label;
}

class TypedTextX11Test : public InsertX11Test, public ::testing::WithParamInterface<TypedCase> { };

const TypedCase kTypedCases[] = {
    { "uzbek_russian_emoji_combining", "Oʻzbekiston gʻalaba, Привет, 😀, e\u0301", false },
    { "same_with_caps_lock", "Oʻzbekiston gʻalaba, Привет, 😀, e\u0301", true },
    // More distinct letters than there are spare keycodes: several batches.
    { "cyrillic_alphabet_in_batches", "абвгдеёжзийклмнопрстуфхцчшщъыьэюя АБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ", false },
    { "ascii_with_shifted_keys", "Hello, World! 100% (ok)?", true },
};

} // namespace

TEST_P(TypedTextX11Test, ArrivesByteExactAndTheKeymapIsRestored)
{
    const TypedCase& c = GetParam();
    talqo::Prefs::setInsertMode(InsertMode::slow);
    const std::vector<unsigned> spareBefore = keyboard.unmappedKeycodes();
    keyboard.setCapsLock(c.capsLock);

    EXPECT_EQ(insert(c.text), true);
    EXPECT_TRUE(probe.waitForText(c.text)) << "received: " << probe.lastText();
    EXPECT_EQ(keyboard.unmappedKeycodes(), spareBefore);
    EXPECT_EQ(keyboard.capsLockOn(), c.capsLock);
    keyboard.setCapsLock(false);
}

INSTANTIATE_TEST_SUITE_P(Texts, TypedTextX11Test, ::testing::ValuesIn(kTypedCases),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(InsertX11Test, AWindowThatLagsBehindStillGetsEveryBatch)
{
    // The keymap of a batch may change only once the window has read that
    // batch's keys: a lagging window would otherwise look them up in the next.
    talqo::Prefs::setInsertMode(InsertMode::slow);
    talqo::test::ProbeClient slow;
    ASSERT_TRUE(slow.start({ QStringLiteral("--key-delay-ms"), QStringLiteral("25") }));
    const std::string text = kTypedCases[2].text;

    EXPECT_EQ(insert(text), true);
    EXPECT_TRUE(slow.waitForText(text)) << "received: " << slow.lastText();
}

TEST_F(InsertX11Test, TypingWaitsUntilTheUserReleasesTheHotkeyModifiers)
{
    talqo::Prefs::setInsertMode(InsertMode::slow);
    const unsigned control = keyboard.keycode(XK_Control_L);
    const unsigned alt = keyboard.keycode(XK_Alt_L);
    keyboard.press(control);
    keyboard.press(alt);
    // The user lets go a moment later; the release itself runs on the event
    // loop, so it only happens if the wait leaves the loop running.
    QTimer::singleShot(300, [&] {
        keyboard.release(alt);
        keyboard.release(control);
    });
    EXPECT_EQ(insert("abc"), true);
    EXPECT_TRUE(probe.waitForText("abc")) << "received: " << probe.lastText();
    EXPECT_FALSE(platform.systemLog.contains("[tovra] insert: modifier keys still held after 2 s, sending anyway"));
}

TEST_F(InsertX11Test, AKeyTheServerRefusesEndsTheTypingAsNotInserted)
{
    talqo::Prefs::setInsertMode(InsertMode::slow);
    const std::vector<unsigned> spareBefore = keyboard.unmappedKeycodes();
    // Should the typing be over before the refusal, the error must not end the test program.
    const XErrorHandler previous = XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
    std::string text;
    for (int round = 0; round < 6; ++round)
        text += "абвгдеёжзийклмнопрстуфхцчшщъыьэюя ";

    std::optional<bool> outcome;
    Inserter::insert(text, [&](bool inserted) { outcome = inserted; });
    ASSERT_TRUE(talqo::test::spinUntil([&] { return !probe.lastText().empty(); }));
    // A key event the server refuses (no key has code 1), sent on the
    // session's connection while it types: as another program changing the
    // keyboard under it would cause.
    XTestFakeKeyEvent(connection.display(), 1, True, CurrentTime);
    XFlush(connection.display());
    ASSERT_TRUE(talqo::test::spinUntil([&] { return outcome.has_value(); }, 60000));
    XSetErrorHandler(previous);

    EXPECT_EQ(outcome, false);
    EXPECT_TRUE(platform.systemLog.contains("[tovra] insert(sekin): hodisa yaratilmadi"));
    EXPECT_FALSE(platform.systemLog.contains("[tovra] insert(sekin): 204 belgi yuborildi"));
    ASSERT_TRUE(windowCaughtUp(connection.display()));
    EXPECT_NE(probe.lastText(), text);
    EXPECT_EQ(keyboard.unmappedKeycodes(), spareBefore);
}

// Xlib can fail a keymap or key call before any request reaches the server
// and its error trap: the typing ends as refused, with the keyboard as it was.
TEST_F(InsertX11Test, ACallThatFailsInTheClientEndsTheTypingAsRefused)
{
    using Calls = talqo::XkbTypingCalls;
    struct Row {
        const char* label;
        Calls calls;
        bool capsLock;
    };
    Row rows[] = {
        { "the types of a spare key", {}, false },
        { "room for a keysym", {}, false },
        { "the keymap change", {}, false },
        { "a key event", {}, false },
        { "releasing Caps Lock", {}, true },
    };
    rows[0].calls.changeTypesOfKey
        = [](XkbDescPtr, int, int, unsigned, int*, XkbMapChangesPtr) -> Status { return BadAlloc; };
    rows[1].calls.resizeKeySyms = [](XkbDescPtr, int, int) -> KeySym* { return nullptr; };
    rows[2].calls.changeMap = [](Display*, XkbDescPtr, XkbMapChangesPtr) -> Bool { return False; };
    rows[3].calls.fakeKeyEvent = [](Display*, unsigned, Bool, unsigned long) { return 0; };
    rows[4].calls.lockModifiers = [](Display*, unsigned, unsigned, unsigned) -> Bool { return False; };
    const std::vector<unsigned> spareBefore = keyboard.unmappedKeycodes();

    for (const Row& row : rows) {
        keyboard.setCapsLock(row.capsLock);
        std::unique_ptr<talqo::XkbTypingSession> session
            = talqo::XkbTypingSession::start(connection.display(), row.calls);
        if (row.capsLock) {
            EXPECT_EQ(session, nullptr) << row.label;
            EXPECT_TRUE(keyboard.capsLockOn()) << row.label;
            keyboard.setCapsLock(false);
            continue;
        }
        ASSERT_NE(session, nullptr) << row.label;
        // Letters no key of the test keyboard has, and one it has.
        for (const char* cluster : { "п", "р", "a" })
            ASSERT_TRUE(session->typeCharacter(cluster, 1500us)) << row.label;
        talqo::TypingStep step;
        ASSERT_TRUE(talqo::test::spinUntil([&] {
            return (step = session->sendSome()).outcome != talqo::TypingStep::Outcome::more;
        })) << row.label;
        EXPECT_EQ(step.outcome, talqo::TypingStep::Outcome::refused) << row.label;
        session.reset();
        EXPECT_EQ(keyboard.unmappedKeycodes(), spareBefore) << row.label;
    }
    ASSERT_TRUE(windowCaughtUp(connection.display()));
    EXPECT_EQ(probe.lastText(), "");
}

// The keyboard is the user's: a restore the client or the server refuses is
// said in the log. The fakes still make the real call, so the shared test
// keyboard is left as it was.
TEST_F(InsertX11Test, ARestoreThatFailsAfterTypingIsLogged)
{
    using Calls = talqo::XkbTypingCalls;
    static int keymapChanges = 0;
    struct Row {
        const char* label;
        Calls calls;
        bool capsLock;
        const char* line;
    };
    Row rows[] = {
        { "clearing the spare keys", {}, false,
            "x11: the keyboard map was not restored after typing; spare keys stay mapped" },
        { "locking Caps Lock again", {}, true, "x11: Caps Lock was not locked again after typing" },
    };
    rows[0].calls.changeMap = [](Display* display, XkbDescPtr xkb, XkbMapChangesPtr changes) -> Bool {
        const Bool done = XkbChangeMap(display, xkb, changes);
        return ++keymapChanges > 1 ? False : done;
    };
    rows[1].calls.lockModifiers = [](Display* display, unsigned device, unsigned affect, unsigned values) -> Bool {
        const Bool done = XkbLockModifiers(display, device, affect, values);
        return values != 0 ? False : done;
    };
    const std::vector<unsigned> spareBefore = keyboard.unmappedKeycodes();

    for (const Row& row : rows) {
        SCOPED_TRACE(row.label);
        keymapChanges = 0;
        const std::size_t logged = platform.systemLog.lines().size();
        keyboard.setCapsLock(row.capsLock);
        std::unique_ptr<talqo::XkbTypingSession> session
            = talqo::XkbTypingSession::start(connection.display(), row.calls);
        ASSERT_NE(session, nullptr);
        ASSERT_TRUE(session->typeCharacter("п", 0us));
        // The spare key is mapped; the session ends before the text is sent.
        EXPECT_EQ(session->sendSome().outcome, talqo::TypingStep::Outcome::more);
        session.reset();
        const std::vector<std::string> lines = platform.systemLog.lines();
        EXPECT_EQ(std::vector<std::string>(lines.begin() + static_cast<std::ptrdiff_t>(logged), lines.end()),
            std::vector<std::string> { row.line });
        EXPECT_EQ(keyboard.capsLockOn(), row.capsLock);
        EXPECT_EQ(keyboard.unmappedKeycodes(), spareBefore);
        keyboard.setCapsLock(false);
    }
}

TEST_F(InsertX11Test, PasteGoesThroughTheClipboardAndThePreviousStringComesBack)
{
    talqo::Prefs::setInsertMode(InsertMode::fast);
    clipboard.setText("oldingi");
    const std::string text = "Oʻzbekiston 😀 Привет";

    EXPECT_EQ(insert(text), true);
    EXPECT_TRUE(probe.waitForText(text)) << "received: " << probe.lastText();
    ASSERT_TRUE(talqo::test::spinUntil([&] { return clipboard.text() == std::optional<std::string>("oldingi"); }));

    // The probe pastes the restored string from our clipboard.
    keyboard.chord({ XK_Control_L }, keyboard.keycode(XK_v));
    EXPECT_TRUE(probe.waitForText(text + "oldingi")) << "received: " << probe.lastText();
}

TEST_F(InsertX11Test, AWindowThatLagsBehindPastesTheTextBeforeTheClipboardComesBack)
{
    talqo::Prefs::setInsertMode(InsertMode::fast);
    clipboard.setText("oldingi");
    talqo::test::ProbeClient slow;
    // Each key of the chord takes longer than the wait before the restore.
    ASSERT_TRUE(slow.start({ QStringLiteral("--key-delay-ms"), QStringLiteral("700") }));
    const std::string text = "Toshkent shahri";

    EXPECT_EQ(insert(text), true);
    EXPECT_TRUE(slow.waitForText(text)) << "received: " << slow.lastText();
    EXPECT_TRUE(talqo::test::spinUntil([&] { return clipboard.text() == std::optional<std::string>("oldingi"); }));
}

TEST_F(InsertX11Test, AWindowThatAsksForTheClipboardLateStillPastesTheText)
{
    talqo::Prefs::setInsertMode(InsertMode::fast);
    clipboard.setText("oldingi");
    talqo::test::ProbeClient late;
    // It answers pings at once, and asks for the text later than the old
    // fixed wait before the restore.
    ASSERT_TRUE(late.start({ QStringLiteral("--paste-late-ms"), QStringLiteral("1500") }));
    const std::string text = "Samarqand viloyati";

    EXPECT_EQ(insert(text), true);
    EXPECT_TRUE(late.waitForText(text)) << "received: " << late.lastText();
    EXPECT_TRUE(talqo::test::spinUntil([&] { return clipboard.text() == std::optional<std::string>("oldingi"); }));
}
