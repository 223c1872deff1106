#pragma once

#include "platform/KeyCapture.h"

namespace talqo {

// Places captured keys by their X keycode (evdev position + 8).
class X11KeyCapture final : public KeyCapture {
public:
    std::optional<KeyEvent> keyEvent(const CapturedKey& key) const override;
};

} // namespace talqo
