#pragma once

#include "platform/SyntheticInput.h"
#include "platform/linux/wayland/ToolRun.h"

#include <functional>
#include <memory>

namespace talqo {

// Synthetic input into native Wayland windows through wtype, on compositors
// that offer a virtual keyboard. Every key goes out from a helper process,
// so the main thread never waits for it.
class WtypeSyntheticInput final : public SyntheticInput {
public:
    using FocusedWindow = std::function<std::optional<WindowClass>()>;

    // focusedWindow asks the compositor which window has the focus.
    explicit WtypeSyntheticInput(FocusedWindow focusedWindow);

    // A Wayland client sees no other client's keys; the virtual keyboard
    // has a modifier state of its own, which the user's keys do not change.
    bool modifiersHeld() override { return false; }
    void paste(PasteKeys keys, PasteDone done) override;
    std::unique_ptr<TypingSession> beginTyping() override;
    std::optional<WindowClass> focusedWindowClass() override;

private:
    FocusedWindow m_focusedWindow;
    std::unique_ptr<ToolRun> m_paste;
};

} // namespace talqo
