#pragma once

#include "platform/CarbonModifier.h"

#include <cstdint>
#include <string>

namespace talqo {

// The global hotkey: a position-based key code (2 is D, 49 is Space), a
// Carbon modifier mask, and the label captured when the key was pressed.
struct HotKeyConfig {
    std::uint32_t keyCode = 0;
    std::uint32_t carbonModifiers = 0;
    std::string label;

    // Control-Option-D.
    static HotKeyConfig defaultValue();

    // The modifiers as PC keyboards name them, in the order Ctrl, Alt, Shift,
    // Super, then the key, joined with "+": "Ctrl+Alt+D". A key with a
    // keyName() shows that name whatever label was stored with it.
    std::string displayString() const;

    bool operator==(const HotKeyConfig&) const = default;
};

} // namespace talqo
