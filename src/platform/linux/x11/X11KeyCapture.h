#pragma once

#include "platform/KeyCapture.h"

#include <memory>

namespace talqo {

class X11Connection;

// Settles the keysym stored for a captured key from the server's keymap:
// the key's symbol in the first layout without Shift, so that the hotkey is
// the same key whichever layout is active and Shift stays in the modifiers.
// Keypad keys keep the symbol NumLock gave them (KP_1, not KP_End). Without
// a display the press's own symbol is kept, letters in lower case.
class X11KeyCapture final : public KeyCapture {
public:
    X11KeyCapture();
    ~X11KeyCapture() override;

    std::optional<KeyEvent> keyEvent(const CapturedKey& key) const override;

private:
    // Opened at the first capture: recording a hotkey is rare.
    mutable std::unique_ptr<X11Connection> m_connection;
};

} // namespace talqo
