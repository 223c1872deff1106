/*
 * Drives key capture end to end on a live X display: synthetic chords reach a focused Qt window,
 * whose key handler turns presses into stored key events. For each chord the test takes the first
 * stored event and compares its keysym, its reduced modifier mask and the shortcut text built from
 * both. The window must be active before the first chord, and NumLock must be set before each one.
 */
#include "platform/linux/x11/X11KeyCapture.h"

#include "X11TestSupport.h"
#include "hotkey/HotKeyConfig.h"
#include "hotkey/KeyLabel.h"
#include "ui/QtKeyEvent.h"

#include <QKeyEvent>
#include <QWidget>
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/keysym.h>

namespace {

// A focused window that keeps the stored form of every key press, as the
// settings window records it.
class CaptureWindow : public QWidget {
public:
    std::vector<talqo::KeyEvent> captured;

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        const std::optional<talqo::CapturedKey> key = talqo::capturedKeyFrom(*event);
        // A modifier pressed on its own gives no value, so holding Control for a chord stores
        // nothing and the main key becomes the first entry.
        if (!key)
            return;
        if (const std::optional<talqo::KeyEvent> placed = m_capture.keyEvent(*key))
            captured.push_back(*placed);
    }

private:
    talqo::X11KeyCapture m_capture;
};

} // namespace

// Real presses through Qt's xcb: the keysym stored is the key's unshifted
// one (Shift stays in the mask, Alt+Print is not Sys_Req), keypad keys keep
// their NumLock names, and locks never reach the mask.
TEST(KeyCaptureX11, RealKeyPressesGiveTheStoredKeysymModifiersAndLabel)
{
    CaptureWindow window;
    window.setGeometry(0, 0, 200, 100);
    window.show();
    window.activateWindow();
    // Activation completes asynchronously, so the request is repeated on each poll; chords sent
    // earlier could go to another window.
    ASSERT_TRUE(talqo::test::spinUntil([&] {
        window.activateWindow();
        return window.isActiveWindow();
    }));

    struct Row {
        const char* label;
        std::vector<unsigned long> modifiers;
        // Used only to find the keycode to press, so it may differ from the stored keysym:
        // XK_KP_End locates the key that is stored as XK_KP_1 under NumLock.
        unsigned long key;
        bool numLock;
        unsigned long keysym;
        unsigned mask;
        const char* display;
    };
    const Row rows[] = {
        { "control alt d", { XK_Control_L, XK_Alt_L }, XK_d, false, XK_d, ControlMask | Mod1Mask, "Ctrl+Alt+D" },
        { "control F1", { XK_Control_L }, XK_F1, false, XK_F1, ControlMask, "Ctrl+F1" },
        { "control shift 1", { XK_Control_L, XK_Shift_L }, XK_1, false, XK_1, ControlMask | ShiftMask, "Ctrl+Shift+!" },
        { "shift control d", { XK_Shift_L, XK_Control_L }, XK_d, false, XK_d, ControlMask | ShiftMask, "Ctrl+Shift+D" },
        { "alt print", { XK_Alt_L }, XK_Print, false, XK_Print, Mod1Mask, "Alt+Print" },
        { "control pause", { XK_Control_L }, XK_Pause, false, XK_Pause, ControlMask, "Ctrl+Pause" },
        { "control keypad 1 with NumLock", { XK_Control_L }, XK_KP_End, true, XK_KP_1, ControlMask, "Ctrl+Num+1" },
        { "control keypad enter", { XK_Control_L }, XK_KP_Enter, true, XK_KP_Enter, ControlMask, "Ctrl+Num+Enter" },
    };
    talqo::test::TestKeyboard keyboard;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.label);
        window.captured.clear();
        keyboard.setNumLock(row.numLock);
        keyboard.chord(row.modifiers, keyboard.keycode(row.key));
        // Fatal on timeout, because front() below needs a non-empty vector.
        ASSERT_TRUE(talqo::test::spinUntil([&] { return !window.captured.empty(); }));
        const talqo::KeyEvent& event = window.captured.front();
        EXPECT_EQ(event.keysym, row.keysym);
        const std::uint32_t mask = talqo::hotkeyModifiers(event.modifiers);
        EXPECT_EQ(mask, row.mask);
        EXPECT_EQ((talqo::HotKeyConfig { event.keysym, mask, talqo::keyLabel(event) }.displayString()), row.display);
    }
    // The last row leaves NumLock on.
    keyboard.setNumLock(false);
}
