/*
 * Turns a captured press into the key event to store, preferring the server's keymap over the
 * press's own keysym. Both sources pass through the same lower-casing at the end.
 */
#include "platform/linux/x11/X11KeyCapture.h"

#include "platform/linux/x11/X11Connection.h"

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

namespace talqo {
namespace {

bool isKeypad(KeySym keysym)
{
    return keysym >= XK_KP_Space && keysym <= XK_KP_Equal;
}

} // namespace

X11KeyCapture::X11KeyCapture() = default;

X11KeyCapture::~X11KeyCapture() = default;

std::optional<KeyEvent> X11KeyCapture::keyEvent(const CapturedKey& key) const
{
    KeySym keysym = key.keysym;
    // X keycodes fit in one byte, so a larger scan code would be cut to another key by the cast
    // below.
    if (!isKeypad(keysym) && key.nativeScanCode > 0 && key.nativeScanCode < 256) {
        if (!m_connection)
            m_connection = std::make_unique<X11Connection>();
        Display* display = m_connection->display();
        if (display && m_connection->hasXkb()) {
            // Group 0, level 0: on a US layout Shift+1 arrives as exclam and is stored as 1.
            const KeySym base = XkbKeycodeToKeysym(display, static_cast<KeyCode>(key.nativeScanCode), 0, 0);
            if (base != NoSymbol)
                keysym = base;
        }
    }
    KeySym lower = keysym;
    KeySym upper = keysym;
    XConvertCase(keysym, &lower, &upper);
    // Symbols without case come back unchanged, so NoSymbol here means that neither source had
    // one.
    if (lower == NoSymbol)
        return std::nullopt;
    return KeyEvent { static_cast<std::uint32_t>(lower), key.modifiers, key.charactersIgnoringModifiers,
        key.desktopName };
}

} // namespace talqo
