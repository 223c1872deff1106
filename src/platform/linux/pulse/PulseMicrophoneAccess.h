#pragma once

#include "platform/MicrophoneAccess.h"
#include "platform/linux/pulse/PulseClient.h"

#include <string>

namespace talqo {

// A plain desktop has no per-application microphone permission: recording is
// allowed exactly when the sound server answers, within PulseClient's bound.
// Nothing is asked.
class PulseMicrophoneAccess final : public MicrophoneAccess {
public:
    // server: a PulseAudio server string; empty for the usual lookup.
    explicit PulseMicrophoneAccess(std::string server = {});

    // authorized when the server answers, denied otherwise.
    MicrophoneAuthorization status() override;
    // Answers at once, on the calling thread, with the current status.
    void requestAccess(std::function<void(bool granted)> answer) override;

private:
    // Kept between checks: each hotkey press asks, and the connection
    // reconnects by itself once a restarted server is back.
    PulseClient m_client;
};

} // namespace talqo
