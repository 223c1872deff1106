/*
 * Runs one scenario on a real X display: synthetic key presses go through the real registrar, key
 * capture and settings window, while the audio hardware is fake. The registered combination must
 * first go to the recorder and then, pressed again, to the notification observer. The services are
 * installed before the hotkey and the window are made and, being destroyed in reverse order,
 * outlive both.
 */
#include "ui/SettingsWindow.h"

#include "FakePlatform.h"
#include "X11TestSupport.h"
#include "core/NotificationCenter.h"
#include "hotkey/HotKey.h"
#include "platform/fake/FakeAudioHardware.h"
#include "platform/linux/qt/QtMainLoop.h"
#include "platform/linux/x11/X11HotKeyRegistrar.h"
#include "platform/linux/x11/X11KeyCapture.h"

#include <gtest/gtest.h>

#include <QPushButton>

#include <X11/keysym.h>

namespace {

// The settings window on a real X server, with the real root-window grab of
// Control-Option-D: while it records, that combination must reach the window.
TEST(SettingsWindowX11, TheRegisteredHotkeyCanBeRecordedAndWorksAgainAfterwards)
{
    talqo::test::FakePlatform platform;
    talqo::QtMainLoop mainLoop;
    talqo::Install<talqo::MainLoop> installMainLoop { mainLoop };
    talqo::FakeAudioHardware hardware;
    talqo::Install<talqo::AudioHardware> installHardware { hardware };
    talqo::X11HotKeyRegistrar registrar;
    talqo::Install<talqo::HotKeyRegistrar> installRegistrar { registrar };
    talqo::X11KeyCapture keyCapture;
    talqo::Install<talqo::KeyCapture> installKeyCapture { keyCapture };
    talqo::test::TestKeyboard keyboard;
    ASSERT_TRUE(keyboard.isOpen()) << "no X display";

    int presses = 0;
    const talqo::ObserverId observer
        = talqo::NotificationCenter::shared().addObserver(talqo::tovraHotkey, [&] { ++presses; });
    talqo::HotKey hotkey;
    hotkey.install();

    talqo::SettingsWindow window { talqo::HotKeyConfig::defaultValue(),
        { { [] { return false; }, [](bool) { return true; } }, &hotkey, [](QWidget*) {}, {},
            [](QWidget*, const std::string&) { return false; }, [] { return false; }, {} } };
    window.show();
    ASSERT_TRUE(talqo::test::spinUntil([&] {
        // Activation is asked for again on each try, as a window manager may ignore a request that
        // comes before the window is mapped.
        window.window()->activateWindow();
        return window.window()->isActiveWindow();
    }));

    const unsigned keyD = keyboard.keycode(XK_d);
    window.window()->findChild<QPushButton*>(QStringLiteral("hotkeyButton"))->click();
    ASSERT_TRUE(window.isRecording());
    // This is the very combination in force, so a grab still held would raise the counter and
    // leave the recorder waiting.
    keyboard.chord({ XK_Control_L, XK_Alt_L }, keyD);
    EXPECT_TRUE(talqo::test::spinUntil([&] { return !window.isRecording(); })) << "the window took the press";
    EXPECT_EQ(presses, 0) << "the grab was released while recording";

    // Recording is over: the hotkey in force is grabbed again.
    keyboard.chord({ XK_Control_L, XK_Alt_L }, keyD);
    // The counter was still 0 after the first chord, so a 1 here comes from the second.
    EXPECT_TRUE(talqo::test::spinUntil([&] { return presses == 1; }));
    // The lambda refers to the local counter, so the observer is taken off before the counter goes
    // out of scope.
    talqo::NotificationCenter::shared().removeObserver(observer);
}

} // namespace
