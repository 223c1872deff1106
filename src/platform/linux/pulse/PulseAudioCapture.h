#pragma once

#include "platform/AudioCapture.h"

#include <string>

namespace talqo {

// Makes PulseAudio record streams, each with a connection of its own.
class PulseAudioCapture final : public AudioCapture {
public:
    // server: a PulseAudio server string; empty for the usual lookup.
    explicit PulseAudioCapture(std::string server = {});

    std::unique_ptr<CaptureStream> createStream() override;

private:
    std::string m_server;
};

} // namespace talqo
