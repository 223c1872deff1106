#pragma once

#include <cstdint>

namespace talqo {

// Modifier bits of a hotkey, as X and XKB number them in a key event's
// state; the stored form, which every registrar translates from.
namespace KeyModifier {
inline constexpr std::uint32_t shift = 1u << 0; // ShiftMask
inline constexpr std::uint32_t control = 1u << 2; // ControlMask
inline constexpr std::uint32_t alt = 1u << 3; // Mod1Mask
inline constexpr std::uint32_t super = 1u << 6; // Mod4Mask
// The four a hotkey is made of; Lock, NumLock (Mod2), AltGr (Mod5), the
// layout group and mouse buttons are not.
inline constexpr std::uint32_t hotkeyMask = shift | control | alt | super;
} // namespace KeyModifier

} // namespace talqo
