#pragma once

#include <cstdint>

namespace talqo {

// Modifier bits of a hotkey, in the Carbon event manager's encoding: the
// stored, platform-neutral form every registrar translates from.
namespace CarbonModifier {
inline constexpr std::uint32_t cmdKey = 0x0100;
inline constexpr std::uint32_t shiftKey = 0x0200;
inline constexpr std::uint32_t optionKey = 0x0800;
inline constexpr std::uint32_t controlKey = 0x1000;
} // namespace CarbonModifier

} // namespace talqo
