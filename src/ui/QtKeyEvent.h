#pragma once

#include "platform/KeyCapture.h"

#include <optional>

class QKeyEvent;

namespace talqo {

// What the hotkey recorder passes on of a Qt key press: the native scan
// code, keysym and modifiers (the X keycode, keysym and state on xcb), the
// characters of the key without Control, Alt or Super, and Qt's name for a
// key that types nothing. Absent for a modifier key alone.
std::optional<CapturedKey> capturedKeyFrom(const QKeyEvent& event);

} // namespace talqo
