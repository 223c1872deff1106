/*
 * Searches the server's modifier map both ways: from modifier indices to keycodes, and from a
 * keysym to its modifier bit. Each query fetches the map anew, and one that cannot be fetched
 * gives an empty result or 0.
 */
#include "platform/linux/x11/X11ModifierMap.h"

#include <X11/Xlib.h>
#include <memory>

namespace talqo::X11ModifierMap {
namespace {

struct ModifierMapFree {
    void operator()(XModifierKeymap* map) const { XFreeModifiermap(map); }
};
using ModifierMap = std::unique_ptr<XModifierKeymap, ModifierMapFree>;

// Map index 0 ... 7 in the order of ShiftMapIndex ... Mod5MapIndex.
constexpr int kModifierCount = 8;

std::vector<KeyCode> boundTo(const XModifierKeymap& map, int index)
{
    std::vector<KeyCode> keycodes;
    for (int slot = 0; slot < map.max_keypermod; ++slot) {
        // The map is one flat array with max_keypermod slots per modifier: with 4 slots, Control
        // (index 2) occupies entries 8 to 11. Unused slots hold 0.
        const KeyCode keycode = map.modifiermap[index * map.max_keypermod + slot];
        if (keycode != 0)
            keycodes.push_back(keycode);
    }
    return keycodes;
}

} // namespace

std::vector<KeyCode> keycodesOf(Display* display, const std::vector<int>& mapIndices)
{
    std::vector<KeyCode> keycodes;
    const ModifierMap map(XGetModifierMapping(display));
    if (!map)
        return keycodes;
    for (const int index : mapIndices) {
        const std::vector<KeyCode> bound = boundTo(*map, index);
        keycodes.insert(keycodes.end(), bound.begin(), bound.end());
    }
    return keycodes;
}

unsigned maskOf(Display* display, KeySym keysym)
{
    const KeyCode keycode = XKeysymToKeycode(display, keysym);
    const ModifierMap map(XGetModifierMapping(display));
    if (keycode == 0 || !map)
        return 0;
    for (int index = 0; index < kModifierCount; ++index) {
        for (const KeyCode bound : boundTo(*map, index)) {
            // Masks follow the index order: Mod2MapIndex is 4, and 1 << 4 is Mod2Mask.
            if (bound == keycode)
                return 1u << index;
        }
    }
    return 0;
}

} // namespace talqo::X11ModifierMap
