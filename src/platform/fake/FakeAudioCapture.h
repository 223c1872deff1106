#pragma once

#include "platform/AudioCapture.h"

#include <mutex>
#include <string>
#include <vector>

namespace talqo {

// Capture streams whose buffers the test hands over with deliver(), from any
// thread, as the audio thread would. Every call on every stream is written to
// one event string: "create select(7) format start(4096) stop destroy".
class FakeAudioCapture final : public AudioCapture {
public:
    // What the streams made from now on report.
    AudioFormat format { 48000.0, 1 };
    int selectStatus = 0;
    bool startSucceeds = true;

    std::unique_ptr<CaptureStream> createStream() override;

    // Gives interleaved frames to the started stream's receiver; false when
    // no stream is started. Holds the stream's lock like a real audio thread.
    bool deliver(const std::vector<float>& interleaved);
    std::string events() const;

private:
    class Stream;
    void record(const std::string& event);

    mutable std::mutex m_mutex;
    std::string m_events;
    Stream* m_started = nullptr;
};

} // namespace talqo
