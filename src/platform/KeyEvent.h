#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace talqo {

// A key-down event as the hotkey capture sees it, whatever the platform.
struct KeyEvent {
    // The X keysym the key stands for in the stored encoding (0x64 is d).
    std::uint32_t keysym = 0;
    // The event's state in the X encoding (KeyModifier bits and others).
    std::uint32_t modifiers = 0;
    // What the key types with no modifier held; absent when it types nothing.
    std::optional<std::string> charactersIgnoringModifiers;
    // The desktop's own name for the key ("Volume Up"); absent when it has none.
    std::optional<std::string> desktopName;
};

} // namespace talqo
