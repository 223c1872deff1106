#pragma once

#include <cstdint>
#include <optional>
#include <string>

// The hotkey in the form desktops take a shortcut's preferred trigger in:
// modifiers then an XKB keysym name, "CTRL+ALT+d", "Print", "LOGO+KP_1".
namespace talqo::ShortcutTrigger {

// The trigger of keysym with the KeyModifier bits of modifiers; absent for a
// keysym without a name.
std::optional<std::string> of(std::uint32_t keysym, std::uint32_t modifiers);

} // namespace talqo::ShortcutTrigger
