/*
 * Declares the Recognizer implementation that callers reach through shared(). The overrides take
 * buffers and handlers by value, so a caller that moves its samples in avoids a copy and must not
 * rely on their contents afterwards. shared() returns the concrete type, which also gives access
 * to isRecognising.
 */
#pragma once

#include "recognition/Recognizer.h"

namespace talqo {

// The process's shared whisper.cpp recognizer behind the interface.
class WhisperRecognizer final : public Recognizer {
public:
    static WhisperRecognizer& shared();

    void transcribe(std::vector<float> samples, Handler done, NoSpeech noSpeech, Handler fail) override;
    void transcribeRest(
        std::vector<float> samples, std::string prompt, Handler done, NoSpeech noSpeech, Handler fail) override;
    void transcribeStretch(std::vector<float> samples, std::string prompt, StretchDone done, Handler fail) override;
    void transcribeFile(std::vector<float> samples, Handler done, Handler fail, Progress progress) override;
    void tryModel(std::string path, TrialDone done, Handler fail) override;
    void unload() override;
    void prepare() override;
    void abandonTakes() override;
    void releaseNow() override;
    // Whether a recognition is queued or running.
    bool isRecognising();

private:
    // Private, so outside code cannot default-construct a second recognizer.
    WhisperRecognizer() = default;
};

} // namespace talqo
