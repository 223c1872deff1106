#pragma once

#include "platform/KeyEvent.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace talqo {

// The name a PC keyboard prints on a key that types no character (Space,
// Enter, Esc, arrows, F1 ...); none for every other key code.
std::optional<std::string_view> keyName(std::uint32_t keyCode);

// The label shown for the key of a key-down event: its keyName(), else its
// characters ignoring modifiers in upper case, else "Key" and the key code.
std::string keyLabel(const KeyEvent& event);

// The Carbon mask of Control, Option, Shift and Command in an event's
// modifier flags; every other flag is ignored.
std::uint32_t carbonModifiers(std::uint32_t modifierFlags);

} // namespace talqo
