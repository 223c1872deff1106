#include "platform/linux/x11/X11KeyCapture.h"

#include "X11TestSupport.h"
#include "hotkey/KeyLabel.h"
#include "ui/QtKeyEvent.h"

#include <QKeyEvent>
#include <QWidget>
#include <gtest/gtest.h>

#include <X11/keysym.h>

namespace {

// A focused window that keeps the platform-neutral form of every key press,
// as the settings window records it.
class CaptureWindow : public QWidget {
public:
    std::vector<talqo::KeyEvent> captured;

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        const std::optional<talqo::CapturedKey> key = talqo::capturedKeyFrom(*event);
        if (!key)
            return;
        if (const std::optional<talqo::KeyEvent> placed = m_capture.keyEvent(*key))
            captured.push_back(*placed);
    }

private:
    talqo::X11KeyCapture m_capture;
};

} // namespace

TEST(KeyCaptureX11, RealKeyPressesGiveTheStoredCodeAndLabel)
{
    CaptureWindow window;
    window.setGeometry(0, 0, 200, 100);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(talqo::test::spinUntil([&] {
        window.activateWindow();
        return window.isActiveWindow();
    }));

    talqo::test::TestKeyboard keyboard;
    keyboard.chord({ XK_Control_L, XK_Alt_L }, keyboard.keycode(XK_d));
    keyboard.chord({ XK_Control_L }, keyboard.keycode(XK_F1));
    ASSERT_TRUE(talqo::test::spinUntil([&] { return window.captured.size() >= 2; }));

    const talqo::KeyEvent& d = window.captured[0];
    EXPECT_EQ(d.keyCode, 2u);
    EXPECT_EQ(talqo::carbonModifiers(d.modifierFlags), 0x1800u);
    EXPECT_EQ(talqo::keyLabel(d), "D");
    const talqo::KeyEvent& f1 = window.captured[1];
    EXPECT_EQ(f1.keyCode, 122u);
    EXPECT_EQ(talqo::carbonModifiers(f1.modifierFlags), 0x1000u);
    EXPECT_EQ(talqo::keyLabel(f1), "F1");
}
