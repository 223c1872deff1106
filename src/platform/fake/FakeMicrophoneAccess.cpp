/*
 * Keeps a permission status and one waiting question under a mutex; answering takes the question
 * out, updates the status and then runs its callback.
 */
#include "platform/fake/FakeMicrophoneAccess.h"

namespace talqo {

MicrophoneAuthorization FakeMicrophoneAccess::status()
{
    std::lock_guard lock(m_mutex);
    return m_status;
}

void FakeMicrophoneAccess::requestAccess(std::function<void(bool granted)> answer)
{
    std::lock_guard lock(m_mutex);
    // A second request replaces a waiting one, whose callback is then never called.
    m_pending = std::move(answer);
}

void FakeMicrophoneAccess::setStatus(MicrophoneAuthorization status)
{
    std::lock_guard lock(m_mutex);
    m_status = status;
}

bool FakeMicrophoneAccess::asked() const
{
    std::lock_guard lock(m_mutex);
    return static_cast<bool>(m_pending);
}

bool FakeMicrophoneAccess::answer(bool granted)
{
    std::function<void(bool)> pending;
    {
        std::lock_guard lock(m_mutex);
        pending = std::move(m_pending);
        m_pending = nullptr;
        // The platform remembers the user's answer.
        if (pending)
            m_status = granted ? MicrophoneAuthorization::authorized : MicrophoneAuthorization::denied;
    }
    if (!pending)
        return false;
    // Runs with the mutex released, so the callback may call status() or requestAccess() without
    // deadlocking.
    pending(granted);
    return true;
}

} // namespace talqo
