#pragma once

#include "platform/KeyCapture.h"

namespace talqo {

// Key capture where a key's scan code is its stored key code.
class FakeKeyCapture final : public KeyCapture {
public:
    std::optional<KeyEvent> keyEvent(const CapturedKey& key) const override
    {
        return KeyEvent { key.nativeScanCode, key.modifierFlags, key.charactersIgnoringModifiers };
    }
};

} // namespace talqo
