#pragma once

#include <cstdint>
#include <optional>

// The hotkey as settings of the first version stored it: a macOS virtual key
// code naming a key by its position ("hk.keyCode" 2 is the D key) and Carbon
// modifier bits ("hk.mods"). Read only to carry those settings over.
namespace talqo::OldKeyEncoding {

// The keysym of the key at the old code's position on a US keyboard (keypad
// digits as NumLock names them); absent for a code that names no key.
std::optional<std::uint32_t> keysymOf(std::uint32_t oldKeyCode);
// The KeyModifier bits of an old Carbon mask: Control, Option (Alt), Shift,
// Command (Super); other bits are dropped.
std::uint32_t modifiersOf(std::uint32_t oldMask);

} // namespace talqo::OldKeyEncoding
