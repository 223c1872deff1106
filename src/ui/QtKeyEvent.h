#pragma once

#include "platform/KeyCapture.h"

#include <optional>

class QKeyEvent;

namespace talqo {

// What the hotkey recorder passes on of a Qt key press: the native scan
// code, the modifier flags, and the characters of the key without Control,
// Alt or Super. Absent for a modifier key alone.
std::optional<CapturedKey> capturedKeyFrom(const QKeyEvent& event);

} // namespace talqo
