/*
 * Checks the translation from Qt key events to captured keys, and the names shown for them,
 * without sending real key presses. Hand-built events carry native X values into capturedKeyFrom,
 * and the captured fields then feed keyLabel. A separate table compares shortcut text with Qt's
 * own wording for the same keys.
 */
#include "ui/QtKeyEvent.h"

#include "hotkey/HotKeyConfig.h"
#include "hotkey/KeyLabel.h"

#include <QKeyEvent>
#include <QKeySequence>
#include <gtest/gtest.h>

namespace {

// Fills in the native scan code, keysym and state as well as Qt's key, because the captured key is
// checked against those native values.
QKeyEvent press(
    int key, Qt::KeyboardModifiers modifiers, quint32 keycode, quint32 keysym, quint32 state, const QString& text)
{
    // Returned as an unnamed value, so each table row constructs its event in place without a
    // copy.
    return QKeyEvent(QEvent::KeyPress, key, modifiers, keycode, keysym, state, text);
}

} // namespace

// Presses as Qt's xcb delivers them: the X keycode, keysym and state beside Qt's key.
TEST(QtKeyEvent, CapturedKeysCarryTheKeysymStateCharactersAndName)
{
    struct Row {
        const char* label;
        QKeyEvent event;
        // The modifiers here are the raw X state, locks and layout group included: 0x14 is Control
        // (0x04) plus NumLock (0x10), and 0x2004 is Control plus the second group (0x2000). The
        // characters can differ from the event's text: Control+Alt+D arrives as the control
        // character 0x04 but must be captured as "d".
        talqo::CapturedKey captured;
        const char* keyLabel;
    };
    const Row rows[] = {
        { "control alt d",
            press(Qt::Key_D, Qt::ControlModifier | Qt::AltModifier, 40, 0x64, 0x0c, QStringLiteral("\x04")),
            { 40, 0x64, 0x0c, "d", std::nullopt }, "D" },
        { "shift super 1",
            press(Qt::Key_Exclam, Qt::ShiftModifier | Qt::MetaModifier, 10, 0x21, 0x41, QStringLiteral("!")),
            { 10, 0x21, 0x41, "!", std::nullopt }, "!" },
        { "cyrillic layout, second group",
            press(0x0412, Qt::ControlModifier, 40, 0x6d7, 0x2004, QStringLiteral("\x04")),
            { 40, 0x6d7, 0x2004, "в", std::nullopt }, "В" },
        { "keypad enter with NumLock",
            press(Qt::Key_Enter, Qt::KeypadModifier | Qt::ControlModifier, 104, 0xff8d, 0x14, QStringLiteral("\r")),
            { 104, 0xff8d, 0x14, "\r", std::nullopt }, "Num+Enter" },
        { "F1", press(Qt::Key_F1, Qt::ControlModifier, 67, 0xffbe, 0x04, QString()),
            { 67, 0xffbe, 0x04, std::nullopt, "F1" }, "F1" },
        { "a media key", press(Qt::Key_VolumeUp, Qt::AltModifier, 123, 0x1008ff13, 0x08, QString()),
            { 123, 0x1008ff13, 0x08, std::nullopt, "Volume Up" }, "Volume Up" },
        { "space", press(Qt::Key_Space, Qt::AltModifier, 65, 0x20, 0x08, QStringLiteral(" ")),
            { 65, 0x20, 0x08, " ", std::nullopt }, "Space" },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.label);
        const std::optional<talqo::CapturedKey> key = talqo::capturedKeyFrom(row.event);
        // Fatal, since the checks below dereference the optional.
        ASSERT_TRUE(key);
        EXPECT_EQ(key->nativeScanCode, row.captured.nativeScanCode);
        EXPECT_EQ(key->keysym, row.captured.keysym);
        EXPECT_EQ(key->modifiers, row.captured.modifiers);
        EXPECT_EQ(key->charactersIgnoringModifiers, row.captured.charactersIgnoringModifiers);
        EXPECT_EQ(key->desktopName, row.captured.desktopName);
        // Builds the key event straight from the captured fields, so the label is checked without
        // a keymap lookup.
        EXPECT_EQ(talqo::keyLabel(talqo::KeyEvent {
                      key->keysym, key->modifiers, key->charactersIgnoringModifiers, key->desktopName }),
            row.keyLabel);
    }
}

// In a chord the modifier goes down first; if it were captured, Control+D would be recorded as
// Control alone.
TEST(QtKeyEvent, ModifierKeysAloneAreNotCaptured)
{
    EXPECT_EQ(
        talqo::capturedKeyFrom(press(Qt::Key_Control, Qt::ControlModifier, 37, 0xffe3, 0x04, QString())), std::nullopt);
    EXPECT_EQ(talqo::capturedKeyFrom(press(Qt::Key_Alt, Qt::AltModifier, 64, 0xffe9, 0x08, QString())), std::nullopt);
    EXPECT_EQ(
        talqo::capturedKeyFrom(press(Qt::Key_Super_L, Qt::MetaModifier, 133, 0xffeb, 0x40, QString())), std::nullopt);
}

// The keys a Mac keyboard lacks are shown as Qt's shortcut editors (and KDE's) show them.
TEST(QtKeyEvent, NewKeysAreNamedAsQtNamesTheShortcut)
{
    struct Row {
        // Function keys are numbered consecutively from F1 at 0xffbe, so F13 is 0xffbe + 12 =
        // 0xffca and F24 is 0xffbe + 23 = 0xffd5.
        std::uint32_t keysym;
        Qt::Key qtKey;
        bool keypad;
    };
    const Row rows[] = {
        { 0xff61, Qt::Key_Print, false },
        { 0xff13, Qt::Key_Pause, false },
        { 0xff14, Qt::Key_ScrollLock, false },
        { 0xffca, Qt::Key_F13, false },
        { 0xffd5, Qt::Key_F24, false },
        { 0xffb0, Qt::Key_0, true },
        { 0xffb1, Qt::Key_1, true },
        { 0xffb9, Qt::Key_9, true },
        { 0xff8d, Qt::Key_Enter, true },
        { 0xffab, Qt::Key_Plus, true },
        { 0xffad, Qt::Key_Minus, true },
        { 0xffaa, Qt::Key_Asterisk, true },
        { 0xffaf, Qt::Key_Slash, true },
        { 0xffae, Qt::Key_Period, true },
        { 0xffac, Qt::Key_Comma, true },
        { 0xffbd, Qt::Key_Equal, true },
        { 0xff95, Qt::Key_Home, true },
        { 0xff9c, Qt::Key_End, true },
        { 0xff97, Qt::Key_Up, true },
        { 0xff9d, Qt::Key_Clear, true },
    };
    for (const Row& row : rows) {
        Qt::KeyboardModifiers modifiers = Qt::ControlModifier | Qt::AltModifier;
        // Qt tells a keypad key from its main-block twin only by this modifier, which adds "Num+"
        // to the text.
        if (row.keypad)
            modifiers |= Qt::KeypadModifier;
        // PortableText keeps the expected string independent of the locale.
        const QString qt = QKeySequence(QKeyCombination(modifiers, row.qtKey)).toString(QKeySequence::PortableText);
        // The label "?" would show up in the result if it were used, so a match proves the name
        // came from the keysym. For 0xffb1 both sides read "Ctrl+Alt+Num+1".
        const talqo::HotKeyConfig config { row.keysym, talqo::KeyModifier::control | talqo::KeyModifier::alt, "?" };
        EXPECT_EQ(config.displayString(), qt.toStdString()) << row.keysym;
    }
}
