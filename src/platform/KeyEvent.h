#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace talqo {

// Modifier flags of a key event, in the macOS event encoding.
namespace EventModifierFlag {
inline constexpr std::uint32_t capsLock = 0x10000;
inline constexpr std::uint32_t shift = 0x20000;
inline constexpr std::uint32_t control = 0x40000;
inline constexpr std::uint32_t option = 0x80000;
inline constexpr std::uint32_t command = 0x100000;
inline constexpr std::uint32_t numericPad = 0x200000;
inline constexpr std::uint32_t help = 0x400000;
inline constexpr std::uint32_t function = 0x800000;
} // namespace EventModifierFlag

// A key-down event as the hotkey capture sees it, whatever the platform.
struct KeyEvent {
    // Position-based key code in the stored encoding (2 is D).
    std::uint32_t keyCode = 0;
    // EventModifierFlag bits.
    std::uint32_t modifierFlags = 0;
    // What the key types with no modifier held; absent when it types nothing.
    std::optional<std::string> charactersIgnoringModifiers;
};

} // namespace talqo
