#pragma once

#include "platform/KeyEvent.h"

#include <cstdint>
#include <string>

namespace talqo {

// The label shown for the key of a key-down event: a fixed name for special
// keys (Space, arrows, F1 ...), else its characters ignoring modifiers in
// upper case, else "Key" and the key code.
std::string keyLabel(const KeyEvent& event);

// The Carbon mask of Control, Option, Shift and Command in an event's
// modifier flags; every other flag is ignored.
std::uint32_t carbonModifiers(std::uint32_t modifierFlags);

} // namespace talqo
