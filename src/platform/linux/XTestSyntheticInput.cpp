#include "platform/linux/XTestSyntheticInput.h"

#include "platform/linux/X11Connection.h"
#include "platform/linux/X11ErrorTrap.h"
#include "platform/linux/XkbTypingSession.h"

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <thread>
#include <vector>

namespace talqo {
namespace {

using namespace std::chrono_literals;

struct ModifierMapFree {
    void operator()(XModifierKeymap* map) const { XFreeModifiermap(map); }
};

// The keycodes bound to Shift, Control, Mod1 (Alt) and Mod4 (Super).
std::vector<KeyCode> heldModifierKeycodes(Display* display)
{
    std::vector<KeyCode> keycodes;
    const std::unique_ptr<XModifierKeymap, ModifierMapFree> map(XGetModifierMapping(display));
    if (!map)
        return keycodes;
    for (const int index : { ShiftMapIndex, ControlMapIndex, Mod1MapIndex, Mod4MapIndex }) {
        for (int slot = 0; slot < map->max_keypermod; ++slot) {
            const KeyCode keycode = map->modifiermap[index * map->max_keypermod + slot];
            if (keycode != 0)
                keycodes.push_back(keycode);
        }
    }
    return keycodes;
}

bool anyDown(Display* display, const std::vector<KeyCode>& keycodes)
{
    char keys[32] = {};
    XQueryKeymap(display, keys);
    for (const KeyCode keycode : keycodes) {
        if (keys[keycode / 8] & (1 << (keycode % 8)))
            return true;
    }
    return false;
}

} // namespace

XTestSyntheticInput::XTestSyntheticInput(X11Connection& connection)
    : m_connection(connection)
{
}

bool XTestSyntheticInput::usable() const
{
    return m_connection.display() && m_connection.hasXTest();
}

bool XTestSyntheticInput::waitForModifiersReleased(std::chrono::milliseconds limit)
{
    if (!usable())
        return true;
    Display* display = m_connection.display();
    const std::vector<KeyCode> modifiers = heldModifierKeycodes(display);
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (anyDown(display, modifiers)) {
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(10ms);
    }
    return true;
}

PasteChord XTestSyntheticInput::paste()
{
    if (!usable())
        return PasteChord {};
    Display* display = m_connection.display();
    const KeyCode control = XKeysymToKeycode(display, XK_Control_L);
    const KeyCode v = XKeysymToKeycode(display, XK_v);
    if (control == 0 || v == 0)
        return PasteChord {};
    X11ErrorTrap trap(display);
    PasteChord chord;
    chord.down
        = XTestFakeKeyEvent(display, control, True, CurrentTime) && XTestFakeKeyEvent(display, v, True, CurrentTime);
    chord.up
        = XTestFakeKeyEvent(display, v, False, CurrentTime) && XTestFakeKeyEvent(display, control, False, CurrentTime);
    if (trap.sync() != 0)
        return PasteChord {};
    return chord;
}

std::unique_ptr<TypingSession> XTestSyntheticInput::beginTyping()
{
    if (!usable() || !m_connection.hasXkb())
        return nullptr;
    return XkbTypingSession::start(m_connection.display());
}

} // namespace talqo
