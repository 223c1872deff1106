#pragma once

#include <cstdint>
#include <optional>

// The stored key codes (macOS virtual key codes, by key position) and the
// keycodes of X11 and xkbcommon (evdev positions plus 8), translated through
// one table.
namespace talqo::MacKeyCodes {

std::optional<unsigned> toX11(std::uint32_t macKeyCode);
std::optional<std::uint32_t> fromX11(unsigned x11Keycode);

} // namespace talqo::MacKeyCodes
