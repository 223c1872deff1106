#pragma once

#include "platform/SyntheticInput.h"
#include "platform/linux/portal/RemoteDesktopSession.h"

namespace talqo {

// Synthetic input through the desktop portal's RemoteDesktop (GNOME, KDE):
// the first paste opens the session, which asks the user, and keeps it.
// Which window has the focus is not told on these desktops.
class PortalSyntheticInput final : public SyntheticInput {
public:
    explicit PortalSyntheticInput(RemoteDesktopSession& session);

    // A portal client sees no other client's keys, and the portal's keyboard
    // has a modifier state of its own.
    bool modifiersHeld() override { return false; }
    void paste(PasteKeys keys, PasteDone done) override;
    std::string typingGap(std::string_view text) override;
    std::unique_ptr<TypingSession> beginTyping() override;
    void focusedWindowClass(WindowFound found) override { found(std::nullopt); }

private:
    RemoteDesktopSession& m_session;
};

} // namespace talqo
