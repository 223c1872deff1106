#pragma once

#include "core/SelfToken.h"
#include "platform/AudioFormat.h"
#include "platform/CaptureStream.h"

#include <functional>
#include <memory>
#include <thread>
#include <vector>

namespace talqo {

// Records the chosen microphone (or the default input) for one dictation at
// a time and hands back the take as 16 kHz mono Float32 samples. Every
// method runs on the main thread. The questions to the sound server (the
// permission, the device, its format, the start) are asked on a worker
// thread, so a slow server never holds the interface; the audio thread only
// appends.
class Recorder {
public:
    Recorder();
    // Waits for a start still asking the sound server; each question is bounded.
    ~Recorder();
    Recorder(const Recorder&) = delete;
    Recorder& operator=(const Recorder&) = delete;

    // Asks for the microphone when nobody has yet, then starts capture.
    // completion runs on the main loop, never before start returns;
    // completion(true) means samples are being collected. A stop() before it
    // drops the start: its completion never runs and nothing is captured. A
    // start() before it takes the earlier completion's place.
    void start(std::function<void(bool started)> completion);
    // Ends capture, or a start under way, and returns the whole take; empty
    // when there is none.
    std::vector<float> stop();
    // The samples captured so far from offset on, while recording; empty
    // when there are none (yet).
    std::vector<float> samplesFrom(std::size_t offset);
    // True from start() until stop() or the answer of a start that failed.
    bool isRecording() const { return m_isRecording || m_wanted; }

private:
    struct Take;
    struct Prepared;
    struct Attempt;

    // Sends a worker to set up a new stream; granted skips the permission.
    void launch(bool granted);
    // The worker's part; reaches the recorder only through the main loop.
    static void prepare(Attempt attempt);
    void ask();
    void finish(Prepared prepared);
    void endCapture();

    // The stream is declared after the take it feeds, so it is gone first.
    std::unique_ptr<Take> m_take;
    std::unique_ptr<CaptureStream> m_stream;
    std::function<void(bool)> m_completion;
    bool m_isRecording = false;
    // A worker, or the permission question, is under way.
    bool m_pending = false;
    // Its answer is awaited by a start() that no stop() has dropped.
    bool m_wanted = false;
    std::thread m_worker;
    // Lets answers arriving after destruction find nobody.
    SelfToken<Recorder> m_self { this };
};

} // namespace talqo
