#include "platform/linux/PulseMicrophoneAccess.h"

#include "platform/linux/PulseClient.h"

namespace talqo {

PulseMicrophoneAccess::PulseMicrophoneAccess(std::string server)
    : m_server(std::move(server))
{
}

MicrophoneAuthorization PulseMicrophoneAccess::status()
{
    PulseClient client(m_server);
    PulseClient::Lock lock(client);
    return client.connect() ? MicrophoneAuthorization::authorized : MicrophoneAuthorization::denied;
}

void PulseMicrophoneAccess::requestAccess(std::function<void(bool granted)> answer)
{
    answer(status() == MicrophoneAuthorization::authorized);
}

} // namespace talqo
