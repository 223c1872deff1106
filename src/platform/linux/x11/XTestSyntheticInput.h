#pragma once

#include "platform/SyntheticInput.h"

#include <memory>

namespace talqo {

class X11Connection;
class XkbTypingSession;

// Synthetic keys through XTest: the paste chord is Control+V or
// Control+Shift+V; typing goes through XkbTypingSession. The focused window
// is the window manager's active window (_NET_ACTIVE_WINDOW), else the input
// focus (or, with the focus following the pointer, the window under it)
// walked up to the window that carries WM_CLASS.
class XTestSyntheticInput final : public SyntheticInput {
public:
    explicit XTestSyntheticInput(X11Connection& connection);
    // Ends a typing session still running, while the display is open.
    ~XTestSyntheticInput() override;

    bool modifiersHeld() override;
    void paste(PasteKeys keys, PasteDone done) override;
    std::unique_ptr<TypingSession> beginTyping() override;
    void focusedWindowClass(WindowFound found) override;

private:
    class Session;
    bool usable() const;
    PasteChord postPaste(PasteKeys keys);

    X11Connection& m_connection;
    std::weak_ptr<XkbTypingSession> m_session;
};

} // namespace talqo
