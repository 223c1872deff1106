/*
 * Points DISPLAY at an unusable name, then calls each X11 service in turn and checks the failure
 * value it hands back: null, false, an empty optional or an error status. The environment must
 * change before the connection is built, since the trust and input services are constructed on
 * that connection.
 */
#include "platform/linux/x11/X11Connection.h"
#include "platform/linux/x11/X11HotKeyRegistrar.h"
#include "platform/linux/x11/X11InputTrust.h"
#include "platform/linux/x11/X11KeyCapture.h"
#include "platform/linux/x11/XTestSyntheticInput.h"

#include <cstdlib>
#include <gtest/gtest.h>

// Without an X display every X11 service degrades to a value, never a crash.
TEST(X11WithoutDisplay, ServicesReportFailureAsValues)
{
    ::setenv("DISPLAY", ":none", 1);
    talqo::X11Connection connection;
    EXPECT_EQ(connection.display(), nullptr);

    talqo::X11InputTrust trust(connection);
    EXPECT_FALSE(trust.isTrusted());

    talqo::XTestSyntheticInput input(connection);
    EXPECT_FALSE(input.modifiersHeld());
    for (const talqo::PasteKeys keys : { talqo::PasteKeys::controlV, talqo::PasteKeys::controlShiftV }) {
        // Starts as true so that the checks pass only if the callback has run and reported both
        // halves as not sent.
        talqo::PasteChord chord { true, true };
        input.paste(keys, [&](talqo::PasteChord posted) { chord = posted; });
        EXPECT_FALSE(chord.down);
        EXPECT_FALSE(chord.up);
    }
    EXPECT_EQ(input.beginTyping(), nullptr);
    // Without this flag, a callback that is dropped would skip the check inside it unnoticed.
    bool answered = false;
    input.focusedWindowClass([&](std::optional<talqo::WindowClass> window) {
        answered = true;
        EXPECT_EQ(window.has_value(), false);
    });
    EXPECT_TRUE(answered);

    talqo::X11HotKeyRegistrar registrar;
    EXPECT_EQ(registrar.installHandler([] {}), talqo::X11HotKeyRegistrar::kNoDisplay);
    const talqo::HotKeyRegistration registration = registrar.registerHotKey(0x64, 0x0c);
    EXPECT_EQ(registration.status, talqo::X11HotKeyRegistrar::kNoDisplay);
    EXPECT_EQ(registration.ref, std::nullopt);
    EXPECT_NE(registrar.unregisterHotKey(1), 0);

    // Without the keymap a captured key keeps the keysym of its press, letters in lower case.
    const talqo::X11KeyCapture capture;
    // State 0x05 is Shift plus Control; keysym 0x44 (D) becomes 0x64 (d), while the keypad keysym
    // 0xffb1 below stays unchanged.
    EXPECT_EQ(capture.keyEvent(talqo::CapturedKey { 40, 0x44, 0x05, "D", std::nullopt })->keysym, 0x64u);
    EXPECT_EQ(capture.keyEvent(talqo::CapturedKey { 87, 0xffb1, 0x14, "1", std::nullopt })->keysym, 0xffb1u);
    // Keysym 0 means no symbol, so there is nothing to fall back on.
    EXPECT_EQ(capture.keyEvent(talqo::CapturedKey { 40, 0, 0x04, std::nullopt, std::nullopt }), std::nullopt);
}
