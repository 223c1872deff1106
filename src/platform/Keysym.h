#pragma once

#include <cstdint>

namespace talqo {

// The X keysyms the logic names (X11/keysymdef.h), which it cannot include.
namespace Keysym {
inline constexpr std::uint32_t none = 0;
inline constexpr std::uint32_t d = 0x64;
inline constexpr std::uint32_t escape = 0xff1b;
} // namespace Keysym

} // namespace talqo
