#include "platform/linux/PulseMicrophoneAccess.h"

namespace talqo {

PulseMicrophoneAccess::PulseMicrophoneAccess(std::string server)
    : m_client(std::move(server))
{
}

MicrophoneAuthorization PulseMicrophoneAccess::status()
{
    PulseClient::Lock lock(m_client);
    return m_client.connect() ? MicrophoneAuthorization::authorized : MicrophoneAuthorization::denied;
}

void PulseMicrophoneAccess::requestAccess(std::function<void(bool granted)> answer)
{
    answer(status() == MicrophoneAuthorization::authorized);
}

} // namespace talqo
