#pragma once

#include "platform/KeyEvent.h"

#include <cstdint>
#include <optional>
#include <string>

namespace talqo {

// A key press as a window received it, before the platform places the key.
struct CapturedKey {
    // The platform's code for the key's position (the X keycode on X11).
    std::uint32_t nativeScanCode = 0;
    // EventModifierFlag bits.
    std::uint32_t modifierFlags = 0;
    // What the key types with no modifier held; absent when it types nothing.
    std::optional<std::string> charactersIgnoringModifiers;
};

// Turns the key presses the hotkey recorder captures into the stored key encoding.
class KeyCapture {
public:
    KeyCapture() = default;
    virtual ~KeyCapture() = default;
    KeyCapture(const KeyCapture&) = delete;
    KeyCapture& operator=(const KeyCapture&) = delete;

    // The press with its stored key code; absent for a key that has none.
    virtual std::optional<KeyEvent> keyEvent(const CapturedKey& key) const = 0;
};

} // namespace talqo
