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

    // The modifier glyphs in the order ⌃ ⌥ ⇧ ⌘, then the label: "⌃⌥D".
    std::string displayString() const;

    bool operator==(const HotKeyConfig&) const = default;
};

} // namespace talqo
