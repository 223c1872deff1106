#pragma once

#include "platform/InputTrust.h"
#include "platform/Installed.h"
#include "platform/SystemLog.h"
#include "platform/linux/portal/RemoteDesktopSession.h"

namespace talqo {

// Trusted once the portal's session has started; asking opens the desktop's
// consent dialog at once, so that a take need not wait for it.
class PortalInputTrust final : public InputTrust {
public:
    explicit PortalInputTrust(RemoteDesktopSession& session)
        : m_session(session)
    {
    }

    bool isTrusted() const override { return m_session.isStarted(); }
    bool isTrustedWithPrompt() override
    {
        if (!m_session.isStarted() && !m_session.isOpening()) {
            m_session.whenStarted([](const std::string& failure) {
                if (!failure.empty())
                    installed<SystemLog>().write("portal: " + failure);
            });
        }
        return m_session.isStarted();
    }
    bool canPrompt() const override { return true; }

private:
    RemoteDesktopSession& m_session;
};

} // namespace talqo
