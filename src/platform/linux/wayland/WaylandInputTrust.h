#pragma once

#include "platform/InputTrust.h"
#include "platform/linux/wayland/ToolRun.h"

namespace talqo {

// Trusted when start-up found the compositor's virtual keyboard and wtype is
// still installed.
class WaylandInputTrust final : public InputTrust {
public:
    explicit WaylandInputTrust(bool virtualKeyboard)
        : m_virtualKeyboard(virtualKeyboard)
    {
    }
    bool isTrusted() const override { return m_virtualKeyboard && ToolRun::isInstalled("wtype"); }

private:
    bool m_virtualKeyboard;
};

} // namespace talqo
