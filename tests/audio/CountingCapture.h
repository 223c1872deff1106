#pragma once

#include "platform/AudioCapture.h"
#include "platform/linux/pulse/PulseAudioCapture.h"

#include <atomic>
#include <chrono>

namespace talqo::test {

// PulseAudio capture that counts the frames its streams delivered, so a test
// can wait for audio to have passed instead of sleeping.
class CountingCapture final : public AudioCapture {
public:
    std::unique_ptr<CaptureStream> createStream() override;
    std::size_t frames() const { return m_frames; }
    // Waits in real time until at least count frames were delivered; false after a generous limit.
    bool waitForFrames(std::size_t count, std::chrono::seconds limit = std::chrono::seconds(60)) const;

private:
    PulseAudioCapture m_capture;
    std::atomic<std::size_t> m_frames { 0 };
};

} // namespace talqo::test
