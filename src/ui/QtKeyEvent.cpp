#include "ui/QtKeyEvent.h"

#include <QKeyEvent>

namespace talqo {
namespace {

std::uint32_t modifierFlags(Qt::KeyboardModifiers modifiers)
{
    std::uint32_t flags = 0;
    if (modifiers & Qt::ControlModifier)
        flags |= EventModifierFlag::control;
    if (modifiers & Qt::AltModifier)
        flags |= EventModifierFlag::option;
    if (modifiers & Qt::ShiftModifier)
        flags |= EventModifierFlag::shift;
    if (modifiers & Qt::MetaModifier)
        flags |= EventModifierFlag::command;
    if (modifiers & Qt::KeypadModifier)
        flags |= EventModifierFlag::numericPad;
    return flags;
}

std::optional<std::string> charactersIgnoringModifiers(const QKeyEvent& event)
{
    // Qt names a character key by its character (upper case for letters)
    // whatever Control or Alt do to the text; Shift stays in, as it does in
    // the characters a Mac reports.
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

// A Mac sends no key-down for a modifier key alone; neither do we.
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
    return CapturedKey { event.nativeScanCode(), modifierFlags(event.modifiers()), charactersIgnoringModifiers(event) };
}

} // namespace talqo
