#pragma once

#include "platform/SyntheticInput.h"
#include "platform/linux/portal/RemoteDesktopSession.h"

#include <memory>
#include <vector>

namespace talqo {

// Typing through the portal: each character as its keysym, pressed and
// released, which the compositor maps onto its layout. The session is
// started first where it has not been (the desktop may ask the user).
class PortalTypingSession final : public TypingSession {
public:
    explicit PortalTypingSession(RemoteDesktopSession& session);

    bool typeCharacter(std::string_view cluster, std::chrono::microseconds pause) override;
    TypingStep sendSome() override;

private:
    struct Progress {
        bool asked = false;
        bool waiting = false;
        std::string failure;
    };

    RemoteDesktopSession& m_session;
    std::vector<PortalKey> m_events;
    std::size_t m_sent = 0;
    std::chrono::microseconds m_pause { 0 };
    // Shared with the answers, which may come after the session has gone.
    std::shared_ptr<Progress> m_progress = std::make_shared<Progress>();
};

} // namespace talqo
