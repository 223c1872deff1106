#pragma once

#include <cstdint>
#include <optional>
#include <string>

// The hotkey in the form desktops take a shortcut's preferred trigger in:
// modifiers then an XKB keysym name, "CTRL+ALT+d".
namespace talqo::ShortcutTrigger {

// The key at keyCode's position on a US layout, as the desktop shows it for
// the same position; absent for a key without a name there.
std::optional<std::string> of(std::uint32_t keyCode, std::uint32_t carbonModifiers);

} // namespace talqo::ShortcutTrigger
