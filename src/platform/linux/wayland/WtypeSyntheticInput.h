#pragma once

#include "platform/SyntheticInput.h"
#include "platform/linux/wayland/SwayFocusedWindow.h"
#include "platform/linux/wayland/ToolRun.h"

#include <memory>
#include <string>

namespace talqo {

// Synthetic input into native Wayland windows through wtype, on compositors
// that offer a virtual keyboard. Every key goes out from a helper process,
// and the focused window is asked of sway over its socket, so the main
// thread never waits for either. One paste and one question run at a time:
// a new one drops the answer of the one under way.
class WtypeSyntheticInput final : public SyntheticInput {
public:
    // swaySocket is where sway answers which window has the focus; empty
    // where no compositor tells it.
    explicit WtypeSyntheticInput(std::string swaySocket);

    // A Wayland client sees no other client's keys; the virtual keyboard
    // has a modifier state of its own, which the user's keys do not change.
    bool modifiersHeld() override { return false; }
    void paste(PasteKeys keys, PasteDone done) override;
    std::unique_ptr<TypingSession> beginTyping() override;
    void focusedWindowClass(WindowFound found) override;

private:
    std::string m_swaySocket;
    std::unique_ptr<ToolRun> m_paste;
    std::unique_ptr<SwayFocusedWindow> m_focusQuestion;
};

} // namespace talqo
