#include "platform/linux/pulse/PulseMicrophoneAccess.h"

#include <pulse/introspect.h>

namespace talqo {

PulseMicrophoneAccess::PulseMicrophoneAccess(std::string server)
    : m_client(std::move(server))
{
}

MicrophoneAuthorization PulseMicrophoneAccess::status()
{
    PulseClient::Lock lock(m_client);
    // A kept connection says nothing about a server that has hung since:
    // only an answer now counts.
    const bool answers = m_client.connect()
        && m_client.wait(PulseOperation(pa_context_get_server_info(
            m_client.context(),
            [](pa_context*, const pa_server_info*, void* client) { static_cast<PulseClient*>(client)->signal(); },
            &m_client)));
    return answers ? MicrophoneAuthorization::authorized : MicrophoneAuthorization::denied;
}

void PulseMicrophoneAccess::requestAccess(std::function<void(bool granted)> answer)
{
    answer(status() == MicrophoneAuthorization::authorized);
}

} // namespace talqo
