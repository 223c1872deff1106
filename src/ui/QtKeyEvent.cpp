#include "ui/QtKeyEvent.h"

#include <QKeyEvent>
#include <QKeySequence>

namespace talqo {
namespace {

std::optional<std::string> charactersIgnoringModifiers(const QKeyEvent& event)
{
    // Qt names a character key by its character (upper case for letters)
    // whatever Control or Alt do to the text; Shift stays in, as the label
    // shows what the key types with it ("!").
    const int key = event.key();
    if (key > 0 && key < Qt::Key_Escape) {
        const char32_t character = static_cast<char32_t>(key);
        QString text = QString::fromUcs4(&character, 1);
        if (!(event.modifiers() & Qt::ShiftModifier))
            text = text.toLower();
        return text.toStdString();
    }
    if (event.text().isEmpty())
        return std::nullopt;
    return event.text().toStdString();
}

// Qt's name for a key that types nothing ("Volume Up"), as the desktop's
// shortcut editors show it.
std::optional<std::string> desktopName(const QKeyEvent& event)
{
    if (!event.text().isEmpty() || event.key() == 0 || event.key() == Qt::Key_unknown)
        return std::nullopt;
    const QString name = QKeySequence(event.key()).toString(QKeySequence::PortableText);
    if (name.isEmpty())
        return std::nullopt;
    return name.toStdString();
}

// A modifier key alone is no hotkey: recording waits for the key it modifies.
bool isModifierKey(int key)
{
    switch (key) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Meta:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_CapsLock:
    case Qt::Key_NumLock:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R:
    case Qt::Key_Hyper_L:
    case Qt::Key_Hyper_R:
        return true;
    default:
        return false;
    }
}

} // namespace

std::optional<CapturedKey> capturedKeyFrom(const QKeyEvent& event)
{
    if (isModifierKey(event.key()))
        return std::nullopt;
    // On xcb the native key is the X keysym and the native modifiers the X state.
    return CapturedKey { event.nativeScanCode(), event.nativeVirtualKey(), event.nativeModifiers(),
        charactersIgnoringModifiers(event), desktopName(event) };
}

} // namespace talqo
