#pragma once

#include "platform/Installed.h"
#include "platform/MainLoop.h"

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace talqo {

// What the dictation cycle and the file transcription need of the speech
// recognizer.
class Recognizer {
public:
    using Handler = std::function<void(std::string)>;
    // Speech detection heard nobody; the highest speech probability, 0 to 1.
    using NoSpeech = std::function<void(float)>;
    // The share of the samples recognized so far, 0 to 1.
    using Progress = std::function<void(double)>;

    Recognizer() = default;
    virtual ~Recognizer() = default;
    Recognizer(const Recognizer&) = delete;
    Recognizer& operator=(const Recognizer&) = delete;

    // Queues the recognition of 16 kHz mono samples and returns at once;
    // exactly one handler runs later on the main loop: done with the text
    // (possibly empty), noSpeech when speech detection found none (nothing
    // was recognised), or fail with a message for the user.
    virtual void transcribe(std::vector<float> samples, Handler done, NoSpeech noSpeech, Handler fail) = 0;
    // The same for the rest of a take whose earlier stretches were
    // recognised already; prompt is their text, for the words to carry on.
    virtual void transcribeRest(
        std::vector<float> samples, std::string prompt, Handler done, NoSpeech noSpeech, Handler fail)
    {
        static_cast<void>(prompt);
        transcribe(std::move(samples), std::move(done), std::move(noSpeech), std::move(fail));
    }
    // The first stretch of a take being recorded that a pause has finished:
    // where it ends in the samples (0 when no pause has yet) and its text.
    struct Stretch {
        std::size_t end = 0;
        std::string text;
    };
    using StretchDone = std::function<void(Stretch)>;
    // Queues a look for a pause in the samples of a take still being
    // recorded (from the end of its last finished stretch) and the
    // recognition of the speech before it, prompted with the text so far.
    // Exactly one handler runs later on the main loop. A recognizer that
    // does not recognise during pauses finds none.
    virtual void transcribeStretch(std::vector<float> samples, std::string prompt, StretchDone done, Handler fail)
    {
        static_cast<void>(samples);
        static_cast<void>(prompt);
        static_cast<void>(fail);
        installed<MainLoop>().post([done = std::move(done)] { done(Stretch {}); });
    }
    // The same for a whole file's samples, without speech detection; any
    // thread. Exactly one of done and fail runs; progress, when given, runs
    // on the main loop before done with rising fractions.
    virtual void transcribeFile(std::vector<float> samples, Handler done, Handler fail, Progress progress) = 0;
    // A trial's text and the seconds its recognition took.
    using TrialDone = std::function<void(std::string, double)>;
    // Queues a trial of a newly made model file beside the one in use: a
    // short recognition of generated sound, as costly as a take of up to
    // 30 seconds. done gets its text and time, fail the message for the user;
    // one of them runs later on the main loop.
    virtual void tryModel(std::string path, TrialDone done, Handler fail) = 0;
    // Queues the release of the model behind the work already submitted.
    virtual void unload() = 0;
    // Queues the loading of the model ahead of a recognition that is about
    // to come, so that it is ready when the samples are; failures are left
    // to that recognition to report.
    virtual void prepare() { }
    // Stops the takes submitted with transcribe() so far as soon as it can,
    // leaving file work alone; their handlers may still run, and the caller
    // drops them. Main thread.
    virtual void abandonTakes() { }
    // For quitting: abandons the work submitted so far (none of its handlers
    // runs afterwards) and releases the model. Main thread.
    virtual void releaseNow() = 0;
};

} // namespace talqo
