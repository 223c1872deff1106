#pragma once

#include "recognition/SerialQueue.h"

#include <functional>
#include <string>
#include <vector>

namespace talqo {

// The process's speech recognizer. It loads the model on the first request
// and keeps it until unload(); loading, recognition and release run one at a
// time on its own serial queue, and every answer comes back on the main loop.
class Whisper {
public:
    using Handler = std::function<void(std::string)>;

    // The one instance, created on first use and never destroyed.
    static Whisper& shared();

    Whisper(const Whisper&) = delete;
    Whisper& operator=(const Whisper&) = delete;

    // Queues the recognition of 16 kHz mono samples and returns at once.
    // Exactly one handler runs, once, on the main loop: done with the text
    // (possibly empty), or fail with a message for the user.
    void transcribe(std::vector<float> samples, Handler done, Handler fail);
    // Queues the release of the model behind the work already submitted.
    void unload();
    // The same release, waited for: returns once it has run, after every
    // recognition submitted before it, so quitting never frees the model
    // under a running recognition. Main thread.
    void releaseNow();

private:
    Whisper() = default;

    void recognize(const std::vector<float>& samples, const Handler& done, const Handler& fail);
    bool loadIfNeeded(const Handler& fail);
    void release();

    bool m_loaded = false; // touched only on m_queue
    SerialQueue m_queue;
};

} // namespace talqo
