#pragma once

#include <functional>
#include <string>
#include <vector>

namespace talqo {

// What the dictation cycle needs of the speech recognizer.
class Recognizer {
public:
    using Handler = std::function<void(std::string)>;
    // Speech detection heard nobody; the highest speech probability, 0 to 1.
    using NoSpeech = std::function<void(float)>;

    Recognizer() = default;
    virtual ~Recognizer() = default;
    Recognizer(const Recognizer&) = delete;
    Recognizer& operator=(const Recognizer&) = delete;

    // Queues the recognition of 16 kHz mono samples and returns at once;
    // exactly one handler runs later on the main loop: done with the text
    // (possibly empty), noSpeech when speech detection found none (nothing
    // was recognised), or fail with a message for the user.
    virtual void transcribe(std::vector<float> samples, Handler done, NoSpeech noSpeech, Handler fail) = 0;
    // Queues the release of the model behind the work already submitted.
    virtual void unload() = 0;
    // Queues the loading of the model ahead of a recognition that is about
    // to come, so that it is ready when the samples are; failures are left
    // to that recognition to report.
    virtual void prepare() { }
};

} // namespace talqo
