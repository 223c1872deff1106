#include "ui/QtKeyEvent.h"

#include "hotkey/KeyLabel.h"
#include "platform/linux/x11/X11KeyCapture.h"

#include <QKeyEvent>
#include <gtest/gtest.h>

namespace Flag = talqo::EventModifierFlag;

namespace {

QKeyEvent press(int key, Qt::KeyboardModifiers modifiers, quint32 x11Keycode, const QString& text)
{
    return QKeyEvent(QEvent::KeyPress, key, modifiers, x11Keycode, 0, 0, text);
}

// What the settings window records of a Qt key press on X11.
std::optional<talqo::KeyEvent> keyEventFrom(const QKeyEvent& event)
{
    const std::optional<talqo::CapturedKey> captured = talqo::capturedKeyFrom(event);
    return captured ? talqo::X11KeyCapture().keyEvent(*captured) : std::nullopt;
}

} // namespace

TEST(QtKeyEvent, CapturedKeysGiveTheStoredCodeFlagsAndLabel)
{
    struct Row {
        const char* label;
        QKeyEvent event;
        std::uint32_t keyCode;
        std::uint32_t flags;
        std::optional<std::string> characters;
        const char* keyLabel;
    };
    const Row rows[] = {
        { "control option D", press(Qt::Key_D, Qt::ControlModifier | Qt::AltModifier, 40, QStringLiteral("\x04")), 2,
            Flag::control | Flag::option, "d", "D" },
        { "shift command 1", press(Qt::Key_Exclam, Qt::ShiftModifier | Qt::MetaModifier, 10, QStringLiteral("!")), 18,
            Flag::shift | Flag::command, "!", "!" },
        { "cyrillic layout", press(0x0412, Qt::ControlModifier, 40, QStringLiteral("\x04")), 2, Flag::control, "в",
            "В" },
        { "keypad enter", press(Qt::Key_Enter, Qt::KeypadModifier | Qt::ControlModifier, 104, QStringLiteral("\r")), 76,
            Flag::control | Flag::numericPad, "\r", "Key76" },
        { "F1", press(Qt::Key_F1, Qt::ControlModifier, 67, QString()), 122, Flag::control, std::nullopt, "F1" },
        { "space", press(Qt::Key_Space, Qt::AltModifier, 65, QStringLiteral(" ")), 49, Flag::option, " ", "Space" },
    };
    for (const Row& row : rows) {
        const std::optional<talqo::KeyEvent> event = keyEventFrom(row.event);
        ASSERT_TRUE(event) << row.label;
        EXPECT_EQ(event->keyCode, row.keyCode) << row.label;
        EXPECT_EQ(event->modifierFlags, row.flags) << row.label;
        EXPECT_EQ(event->charactersIgnoringModifiers, row.characters) << row.label;
        EXPECT_EQ(talqo::keyLabel(*event), row.keyLabel) << row.label;
    }
}

TEST(QtKeyEvent, ModifierKeysAloneAndKeysWithoutAStoredCodeAreNotCaptured)
{
    EXPECT_EQ(keyEventFrom(press(Qt::Key_Control, Qt::ControlModifier, 37, QString())), std::nullopt);
    EXPECT_EQ(keyEventFrom(press(Qt::Key_Alt, Qt::AltModifier, 64, QString())), std::nullopt);
    // Print Screen has no place on a Mac keyboard.
    EXPECT_EQ(keyEventFrom(press(Qt::Key_Print, Qt::ControlModifier, 107, QString())), std::nullopt);
}
