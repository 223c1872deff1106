#pragma once

#include "platform/KeyModifier.h"

#include <cstdint>
#include <string>

namespace talqo {

// The global hotkey: an X keysym (0x64 is d), its KeyModifier mask, and the
// label captured when the key was pressed.
struct HotKeyConfig {
    std::uint32_t keysym = 0;
    std::uint32_t modifiers = 0;
    std::string label;

    // Ctrl+Alt+D.
    static HotKeyConfig defaultValue();

    // The modifiers as PC keyboards name them, in the order Ctrl, Alt, Shift,
    // Super, then the key, joined with "+": "Ctrl+Alt+D". A key with a
    // keyName() shows that name whatever label was stored with it.
    std::string displayString() const;

    bool operator==(const HotKeyConfig&) const = default;
};

} // namespace talqo
