#pragma once

#include "platform/AudioConverter.h"
#include "platform/AudioFormat.h"
#include "platform/CaptureStream.h"

#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace talqo {

// Records the chosen microphone (or the default input) for one dictation at
// a time and hands back the take as 16 kHz mono Float32 samples. Every
// method runs on the main thread; the audio thread only appends.
class Recorder {
public:
    Recorder();
    ~Recorder();
    Recorder(const Recorder&) = delete;
    Recorder& operator=(const Recorder&) = delete;

    // Asks for the microphone when nobody has yet, then starts capture.
    // completion(true) means samples are being collected. It runs before
    // start returns when the permission is already decided, otherwise later
    // on the main loop.
    void start(std::function<void(bool started)> completion);
    // Ends capture and returns the whole take; empty when not recording.
    std::vector<float> stop();
    bool isRecording() const { return m_isRecording; }

private:
    bool begin();
    void selectChosenDevice();
    // The audio thread's work for one buffer.
    void tap(const float* frames, std::size_t frameCount);

    std::unique_ptr<CaptureStream> m_stream;
    std::unique_ptr<AudioConverter> m_converter;
    const AudioFormat m_target { 16000.0, 1 };
    AudioFormat m_input;
    // The tap's output buffer, touched by the audio thread only.
    std::vector<float> m_converted;
    std::vector<float> m_samples;
    std::mutex m_lock;
    bool m_isRecording = false;
    // Lets a permission answer arriving after destruction find nobody.
    std::shared_ptr<Recorder*> m_self;
};

} // namespace talqo
