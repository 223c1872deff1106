#pragma once

#include "platform/KeyEvent.h"

#include <cstdint>
#include <optional>
#include <string>

namespace talqo {

// A key press as a window received it, before the platform settles which
// keysym stands for the key.
struct CapturedKey {
    // The platform's code for the key's position (the X keycode on X11).
    std::uint32_t nativeScanCode = 0;
    // The keysym the press produced, with the layout and level in force.
    std::uint32_t keysym = 0;
    // The X state of the press: KeyModifier bits, locks, the layout group.
    std::uint32_t modifiers = 0;
    // What the key types with no modifier held; absent when it types nothing.
    std::optional<std::string> charactersIgnoringModifiers;
    // The desktop's own name for the key ("Volume Up"); absent when it has none.
    std::optional<std::string> desktopName;
};

// Turns the key presses the hotkey recorder captures into the stored key encoding.
class KeyCapture {
public:
    KeyCapture() = default;
    virtual ~KeyCapture() = default;
    KeyCapture(const KeyCapture&) = delete;
    KeyCapture& operator=(const KeyCapture&) = delete;

    // The press with the keysym that is stored for its key; absent for a key
    // that produces none.
    virtual std::optional<KeyEvent> keyEvent(const CapturedKey& key) const = 0;
};

} // namespace talqo
