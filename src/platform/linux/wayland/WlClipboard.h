#pragma once

#include "platform/Clipboard.h"

namespace talqo {

// The Wayland clipboard through wl-copy and wl-paste, for compositors that
// let a client without focus set it. Each call waits at most a second for
// its program; a failure is logged and leaves the clipboard as it was.
class WlClipboard final : public Clipboard {
public:
    std::optional<std::string> text() const override;
    void clear() override;
    void setText(std::string_view text) override;
};

} // namespace talqo
