/*
 * Wraps each PulseAudio stream in a CountingStream, which forwards every call and adds the
 * delivered frames to a counter shared by all streams of one CountingCapture. The streams keep a
 * reference to that counter, so they must not outlive the capture. It is atomic so that
 * waitForFrames can poll it while another thread delivers audio.
 */
#include "CountingCapture.h"

#include <thread>

namespace talqo::test {
namespace {

class CountingStream final : public CaptureStream {
public:
    CountingStream(std::unique_ptr<CaptureStream> stream, std::atomic<std::size_t>& frames)
        : m_stream(std::move(stream))
        , m_frames(frames)
    {
    }

    int selectDevice(AudioDeviceId device) override { return m_stream->selectDevice(device); }
    AudioFormat inputFormat() override { return m_stream->inputFormat(); }
    bool start(std::size_t framesPerBuffer, Receiver receiver) override
    {
        return m_stream->start(framesPerBuffer, [this, receiver](const float* frames, std::size_t count) {
            receiver(frames, count);
            // Added after the receiver returns, so a waiter that sees the new total knows those
            // frames were already handed over.
            m_frames += count;
        });
    }
    void stop() override { m_stream->stop(); }

private:
    std::unique_ptr<CaptureStream> m_stream;
    std::atomic<std::size_t>& m_frames;
};

} // namespace

std::unique_ptr<CaptureStream> CountingCapture::createStream()
{
    return std::make_unique<CountingStream>(m_capture.createStream(), m_frames);
}

bool CountingCapture::waitForFrames(std::size_t count, std::chrono::seconds limit) const
{
    const auto deadline = std::chrono::steady_clock::now() + limit;
    // The total is never reset, so count means frames since the capture was created, not since
    // this call.
    while (m_frames < count) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

} // namespace talqo::test
