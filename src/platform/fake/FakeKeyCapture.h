#pragma once

#include "platform/KeyCapture.h"

namespace talqo {

// Key capture that stores the keysym each press produced.
class FakeKeyCapture final : public KeyCapture {
public:
    std::optional<KeyEvent> keyEvent(const CapturedKey& key) const override
    {
        if (key.keysym == 0)
            return std::nullopt;
        return KeyEvent { key.keysym, key.modifiers, key.charactersIgnoringModifiers, key.desktopName };
    }
};

} // namespace talqo
