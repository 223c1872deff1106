#pragma once

#include "platform/KeyEvent.h"

#include <optional>

class QKeyEvent;

namespace talqo {

// The platform-neutral form of a Qt key press on X11, for the hotkey
// capture: the stored key code from the X keycode, the modifier flags, and
// the characters of the key without Control, Alt or Super. Absent for a
// modifier key alone and for a key that has no stored key code.
std::optional<KeyEvent> keyEventFrom(const QKeyEvent& event);

} // namespace talqo
