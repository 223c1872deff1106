#pragma once

#include "platform/MicrophoneAccess.h"

#include <mutex>

namespace talqo {

// A microphone permission the test sets, and a question the test answers.
class FakeMicrophoneAccess final : public MicrophoneAccess {
public:
    MicrophoneAuthorization status() override;
    void requestAccess(std::function<void(bool granted)> answer) override;

    void setStatus(MicrophoneAuthorization status);
    // Whether a question is waiting for answer().
    bool asked() const;
    // Answers the waiting question on the calling thread; false when none waits.
    bool answer(bool granted);

private:
    mutable std::mutex m_mutex;
    MicrophoneAuthorization m_status = MicrophoneAuthorization::authorized;
    std::function<void(bool)> m_pending;
};

} // namespace talqo
