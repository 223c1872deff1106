/*
 * Presses keys on a live X display and counts the notifications that come out. A key travels from
 * the test keyboard through the X server to the registrar's grab, and from there HotKey's
 * notification reaches the fixture's observer, which raises presses. Events arrive asynchronously,
 * so the tests run the event loop until a count is reached. To show that something did not fire,
 * they send a later key that must fire and then check the exact total.
 */
#include "hotkey/HotKey.h"

#include "FakePlatform.h"
#include "X11TestSupport.h"
#include "core/NotificationCenter.h"
#include "hotkey/HotKeyStore.h"
#include "platform/linux/qt/QtMainLoop.h"
#include "platform/linux/x11/X11HotKeyRegistrar.h"

#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/keysym.h>

using talqo::HotKey;
using talqo::HotKeyConfig;

namespace {

class HotKeyX11Test : public ::testing::Test {
protected:
    HotKeyX11Test()
    {
        m_observer = talqo::NotificationCenter::shared().addObserver(talqo::tovraHotkey, [this] { ++presses; });
    }
    // The callback captures this, while the shared center outlives the fixture. Left registered,
    // it would write to a destroyed counter during a later test.
    ~HotKeyX11Test() override { talqo::NotificationCenter::shared().removeObserver(m_observer); }

    void SetUp() override { ASSERT_TRUE(keyboard.isOpen()) << "no X display"; }

    unsigned keyD() const { return keyboard.keycode(XK_d); }
    // Control-Option-D as the user types it, with the key left down when
    // asked, so that a later release could only be seen after it.
    void pressHotkey(bool thenRelease = true)
    {
        const unsigned control = keyboard.keycode(XK_Control_L);
        const unsigned alt = keyboard.keycode(XK_Alt_L);
        keyboard.press(control);
        keyboard.press(alt);
        keyboard.press(keyD());
        // The modifiers go down before D and come up after it, because the grab is matched against
        // the modifiers held at the moment D goes down. A caller passing false must call
        // releaseHotkey itself, or the keys stay down on the server.
        if (thenRelease) {
            keyboard.release(keyD());
            keyboard.release(alt);
            keyboard.release(control);
        }
    }
    void releaseHotkey()
    {
        keyboard.release(keyD());
        keyboard.release(keyboard.keycode(XK_Alt_L));
        keyboard.release(keyboard.keycode(XK_Control_L));
    }
    bool waitForPresses(int count)
    {
        // True means at least count presses have arrived; callers compare presses afterwards to
        // catch extra ones.
        return talqo::test::spinUntil([&] { return presses >= count; });
    }
    // Returns once every key event sent before has been handled: the server
    // delivers Escape, grabbed as the cancel key, after them, and a timer set
    // then goes off after any release held back to wait for a repeat.
    bool settle(talqo::X11HotKeyRegistrar& handling)
    {
        int marks = 0;
        // grabCancelKey returns 0 on success and an error code otherwise, for instance when
        // another client holds Escape. Nothing could mark the end of the queue then.
        if (handling.grabCancelKey([&] { ++marks; }) != 0)
            return false;
        keyboard.chord({}, keyboard.keycode(XK_Escape));
        const bool marked = talqo::test::spinUntil([&] { return marks == 1; });
        // The handler refers to the local marks, so the grab has to end before this function
        // returns.
        handling.releaseCancelKey();
        talqo::test::spinPast(200);
        return marked;
    }

    talqo::test::FakePlatform platform;
    talqo::QtMainLoop mainLoop;
    // Each Install comes after the object it refers to, so destruction in reverse order undoes it
    // while that object still exists.
    talqo::Install<talqo::MainLoop> m_installMainLoop { mainLoop };
    talqo::X11HotKeyRegistrar registrar;
    talqo::Install<talqo::HotKeyRegistrar> m_installRegistrar { registrar };
    talqo::test::TestKeyboard keyboard;
    int presses = 0;

private:
    talqo::ObserverId m_observer = 0;
};

// X compares a key grab with the exact modifier state, and both locks count in it. A grab for
// Control+Alt alone would miss the key while a lock is on.
struct LockCase {
    const char* label;
    bool capsLock;
    bool numLock;
};

// GoogleTest finds this by argument-dependent lookup and prints the label; without it a failure
// would show the raw bytes of the struct.
void PrintTo(const LockCase& c, std::ostream* out)
{
    *out << c.label;
}

class HotKeyLocksX11Test : public HotKeyX11Test, public ::testing::WithParamInterface<LockCase> { };

} // namespace

TEST_P(HotKeyLocksX11Test, EachPressPostsOneNotificationAndReleasesPostNothing)
{
    keyboard.setCapsLock(GetParam().capsLock);
    keyboard.setNumLock(GetParam().numLock);
    HotKey hotKey;
    hotKey.install();
    // Compares the whole log, so a third line or another order of the two fails as well.
    EXPECT_EQ(platform.systemLog.lines(),
        (std::vector<std::string> { "[tovra] hotkey handler o'rnatildi: 0 (0 = OK)",
            "[tovra] hotkey ro'yxatdan o'tkazildi Ctrl+Alt+D: 0 (0 = OK)" }));

    pressHotkey();
    // The second press stays down: had a release posted, it would be counted first.
    pressHotkey(false);
    ASSERT_TRUE(waitForPresses(2));
    EXPECT_EQ(presses, 2);
    releaseHotkey();
    // The locks are state of the X server, not of this test, and would stay on for the next one.
    keyboard.setCapsLock(false);
    keyboard.setNumLock(false);
}

// All four combinations of the two locks. The labels become part of the test names, where only
// letters, digits and underscores are allowed.
INSTANTIATE_TEST_SUITE_P(Locks, HotKeyLocksX11Test,
    ::testing::Values(LockCase { "plain", false, false }, LockCase { "caps_lock", true, false },
        LockCase { "num_lock", false, true }, LockCase { "both", true, true }),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(HotKeyX11Test, OnlyTheExactCombinationFires)
{
    HotKey hotKey;
    hotKey.install();
    // Three near misses: a modifier too few, one too many, and none at all. Key events keep their
    // order, so a notification from any of them would be counted before the real press and make
    // the total more than 1.
    keyboard.chord({ XK_Control_L }, keyD());
    keyboard.chord({ XK_Control_L, XK_Alt_L, XK_Shift_L }, keyD());
    keyboard.chord({}, keyD());
    pressHotkey(false);
    ASSERT_TRUE(waitForPresses(1));
    EXPECT_EQ(presses, 1);
    releaseHotkey();
}

TEST_F(HotKeyX11Test, HoldingTheHotkeyDownIsOnePress)
{
    HotKey hotKey;
    hotKey.install();
    pressHotkey(false);
    // Long enough for the server's key repeat to start.
    talqo::test::spinFor(1500);
    releaseHotkey();
    // This press marks the end of the hold. Had the repeats been posted, the total would already
    // be above 2.
    pressHotkey(false);
    ASSERT_TRUE(waitForPresses(2));
    EXPECT_EQ(presses, 2);
    releaseHotkey();
}

TEST_F(HotKeyX11Test, WithoutDetectableAutoRepeatHoldingTheHotkeyIsStillOnePress)
{
    // As on a server without detectable auto-repeat: a held key repeats as
    // release/press pairs.
    talqo::X11HotKeyRegistrar timing(talqo::X11HotKeyRegistrar::RepeatDetection::timingOnly);
    // Takes the place of the fixture's registrar for this test. timing is declared before both the
    // Install and the HotKey, so it outlives them.
    talqo::Install<talqo::HotKeyRegistrar> install(timing);
    HotKey hotKey;
    hotKey.install();
    pressHotkey(false);
    talqo::test::spinFor(1500);
    releaseHotkey();
    // Waiting for a count would not do here: in this mode a release may be held back to see
    // whether a repeat follows, and settle waits for that to be decided as well.
    ASSERT_TRUE(settle(timing));
    EXPECT_EQ(presses, 1);
    pressHotkey();
    ASSERT_TRUE(settle(timing));
    EXPECT_EQ(presses, 2);
}

TEST_F(HotKeyX11Test, CombinationHeldByAnotherClientIsLoggedAndTheAppKeepsWorking)
{
    // The test keyboard acts as the other client here. The X server refuses a second grab of the
    // same combination with BadAccess, whose value is the 10 expected in the log.
    keyboard.grab(keyD(), ControlMask | Mod1Mask);
    HotKey hotKey;
    hotKey.install();
    EXPECT_EQ(platform.systemLog.lines().back(), "[tovra] hotkey ro'yxatdan o'tkazildi Ctrl+Alt+D: 10 (0 = OK)");

    // Another combination still works afterwards.
    hotKey.apply(HotKeyConfig { XK_f, ControlMask | Mod1Mask, "F" });
    EXPECT_EQ(platform.systemLog.lines().back(), "[tovra] hotkey ro'yxatdan o'tkazildi Ctrl+Alt+F: 0 (0 = OK)");
    const unsigned keyF = keyboard.keycode(XK_f);
    keyboard.chord({ XK_Control_L, XK_Alt_L }, keyF);
    ASSERT_TRUE(waitForPresses(1));
}

TEST_F(HotKeyX11Test, ApplyingTheRegisteredValueAgainSucceeds)
{
    // Saved before install, which then registers Control+Space instead of the default. Applying
    // the same value again must not mistake the app's own registration for one held by someone
    // else.
    talqo::HotKeyStore::save(HotKeyConfig { XK_space, ControlMask, "Space" });
    HotKey hotKey;
    hotKey.install();
    hotKey.apply(HotKeyConfig { XK_space, ControlMask, "Space" });
    EXPECT_EQ(platform.systemLog.lines().back(), "[tovra] hotkey ro'yxatdan o'tkazildi Ctrl+Space: 0 (0 = OK)");
    keyboard.chord({ XK_Control_L }, keyboard.keycode(XK_space));
    ASSERT_TRUE(waitForPresses(1));
    EXPECT_EQ(presses, 1);
}

TEST_F(HotKeyX11Test, AHeldHotkeyIsReleasedOnceWhenItComesUpWhateverTheRepeats)
{
    int releases = 0;
    // The callback refers to the local counter, so the observer is removed at the end of this
    // test.
    const talqo::ObserverId observer
        = talqo::NotificationCenter::shared().addObserver(talqo::tovraHotkeyReleased, [&] { ++releases; });
    using Detection = talqo::X11HotKeyRegistrar::RepeatDetection;
    for (const Detection detection : { Detection::askServer, Detection::timingOnly }) {
        SCOPED_TRACE(detection == Detection::askServer ? "server tells repeats" : "timing tells repeats");
        releases = 0;
        presses = 0;
        // The registrar, its Install and the HotKey belong to one pass and are destroyed in
        // reverse order at its end, so the next pass can register the same combination with the
        // other detection.
        talqo::X11HotKeyRegistrar rowRegistrar(detection);
        talqo::Install<talqo::HotKeyRegistrar> install(rowRegistrar);
        HotKey hotKey;
        hotKey.install();
        pressHotkey(false);
        ASSERT_TRUE(waitForPresses(1));
        // Long enough for the server's key repeat to start.
        talqo::test::spinFor(1500);
        EXPECT_EQ(releases, 0) << "repeats are no releases";
        releaseHotkey();
        // Lets a second, delayed release arrive before the exact counts are checked.
        ASSERT_TRUE(settle(rowRegistrar));
        EXPECT_EQ(releases, 1);
        EXPECT_EQ(presses, 1);
    }
    talqo::NotificationCenter::shared().removeObserver(observer);
}

TEST_F(HotKeyX11Test, EscapeIsTheCancelHandlersOnlyWhileGrabbed)
{
    const unsigned escape = keyboard.keycode(XK_Escape);
    int cancels = 0;
    ASSERT_EQ(registrar.grabCancelKey([&] { ++cancels; }), 0);
    keyboard.chord({}, escape);
    ASSERT_TRUE(talqo::test::spinUntil([&] { return cancels == 1; }));
    // Neither this key nor the Escape after the release may count: the total is 1 before them and
    // must be 2 after the last one.
    keyboard.chord({ XK_Control_L }, escape);
    registrar.releaseCancelKey();
    keyboard.chord({}, escape);
    // Grabbed again, an Escape is the cancel key's: the server sends it after the others.
    ASSERT_EQ(registrar.grabCancelKey([&] { ++cancels; }), 0);
    keyboard.chord({}, escape);
    ASSERT_TRUE(talqo::test::spinUntil([&] { return cancels >= 2; }));
    EXPECT_EQ(cancels, 2) << "Control+Escape is not Escape, and a released Escape is the focused window's";
    registrar.releaseCancelKey();

    // Released, so another client can take it; held by that client, grabbing fails and leaves nothing behind.
    keyboard.grab(escape, 0);
    // The cancel key reports a refused grab by returning the X error code.
    EXPECT_EQ(registrar.grabCancelKey([&] { ++cancels; }), BadAccess);
    registrar.releaseCancelKey();
}

// Keys a Mac keyboard has no code for, and keysyms of another level of
// their key: each grabs the key the server's keymap gives it.
TEST_F(HotKeyX11Test, KeysByTheirKeysymFire)
{
    // config is what gets registered, logged is how the log names it, and key finds the key to
    // press. The last differs from config where the keysym sits on another level of its key:
    // keypad 1 is pressed through XK_KP_End, and the exclamation mark through XK_1 with Shift.
    struct Row {
        const char* label;
        HotKeyConfig config;
        const char* logged;
        std::vector<unsigned long> modifiers;
        unsigned long key;
        bool numLock;
    };
    const Row rows[] = {
        { "Print", { XK_Print, ControlMask, "Print" }, "Ctrl+Print", { XK_Control_L }, XK_Print, false },
        { "Pause", { XK_Pause, Mod1Mask, "Pause" }, "Alt+Pause", { XK_Alt_L }, XK_Pause, false },
        { "keypad 1 with NumLock on", { XK_KP_1, ControlMask | Mod1Mask, "1" }, "Ctrl+Alt+Num+1",
            { XK_Control_L, XK_Alt_L }, XK_KP_End, true },
        { "keypad 1 with NumLock off", { XK_KP_1, ControlMask | Mod1Mask, "1" }, "Ctrl+Alt+Num+1",
            { XK_Control_L, XK_Alt_L }, XK_KP_End, false },
        { "a shifted symbol grabs its key", { XK_exclam, ShiftMask | ControlMask, "!" }, "Ctrl+Shift+!",
            { XK_Control_L, XK_Shift_L }, XK_1, false },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.label);
        presses = 0;
        keyboard.setNumLock(row.numLock);
        HotKey hotKey;
        hotKey.install();
        // install has already registered a combination and logged it, so the last log line read
        // below is the one from this call.
        hotKey.apply(row.config);
        EXPECT_EQ(platform.systemLog.lines().back(),
            std::string("[tovra] hotkey ro'yxatdan o'tkazildi ") + row.logged + ": 0 (0 = OK)");
        keyboard.chord(row.modifiers, keyboard.keycode(row.key));
        EXPECT_TRUE(waitForPresses(1));
        hotKey.suspend();
        keyboard.setNumLock(false);
    }
}

TEST_F(HotKeyX11Test, AKeysymTheKeymapLacksIsLoggedAndRegistersNothing)
{
    // Standard keymaps give the F13 key XF86Tools, so no key produces F13.
    ASSERT_EQ(keyboard.keycode(XK_F13), 0u);
    HotKey hotKey;
    hotKey.install();
    hotKey.apply(HotKeyConfig { XK_F13, ControlMask, "F13" });
    EXPECT_EQ(platform.systemLog.lines().back(), "[tovra] hotkey ro'yxatdan o'tkazildi Ctrl+F13: 2 (0 = OK)");
    // A failed registration must not block the next one: the default goes back in with status 0.
    hotKey.apply(HotKeyConfig::defaultValue());
    EXPECT_EQ(platform.systemLog.lines().back(), "[tovra] hotkey ro'yxatdan o'tkazildi Ctrl+Alt+D: 0 (0 = OK)");
}
