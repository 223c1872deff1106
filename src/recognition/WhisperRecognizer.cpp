/*
 * Hands recognition requests to the single Whisper object and keeps no state of its own. Samples,
 * strings and callbacks arrive by value and are moved on, so a long recording is not copied in
 * these methods. Live takes, stretches, whole files and model trials each have their own entry
 * point, while the control calls go through unchanged.
 */
#include "recognition/WhisperRecognizer.h"

#include "recognition/Whisper.h"

namespace talqo {

WhisperRecognizer& WhisperRecognizer::shared()
{
    // Built on the first call; the language makes concurrent first calls wait for that one
    // construction.
    static WhisperRecognizer instance;
    return instance;
}

void WhisperRecognizer::transcribe(std::vector<float> samples, Handler done, NoSpeech noSpeech, Handler fail)
{
    Whisper::shared().transcribeTake(std::move(samples), std::move(done), std::move(noSpeech), std::move(fail));
}

void WhisperRecognizer::transcribeRest(
    std::vector<float> samples, std::string prompt, Handler done, NoSpeech noSpeech, Handler fail)
{
    // The prompt goes last here, behind the callbacks, although this method receives it second.
    Whisper::shared().transcribeTake(
        std::move(samples), std::move(done), std::move(noSpeech), std::move(fail), std::move(prompt));
}

void WhisperRecognizer::transcribeStretch(
    std::vector<float> samples, std::string prompt, StretchDone done, Handler fail)
{
    Whisper::shared().transcribeStretch(std::move(samples), std::move(prompt), std::move(done), std::move(fail));
}

void WhisperRecognizer::transcribeFile(std::vector<float> samples, Handler done, Handler fail, Progress progress)
{
    Whisper::shared().transcribe(std::move(samples), std::move(done), std::move(fail), std::move(progress));
}

void WhisperRecognizer::tryModel(std::string path, TrialDone done, Handler fail)
{
    Whisper::shared().tryModel(std::move(path), std::move(done), std::move(fail));
}

void WhisperRecognizer::unload()
{
    Whisper::shared().unload();
}

void WhisperRecognizer::prepare()
{
    Whisper::shared().prepare();
}

void WhisperRecognizer::abandonTakes()
{
    Whisper::shared().abandonTakes();
}

void WhisperRecognizer::releaseNow()
{
    Whisper::shared().releaseNow();
}

bool WhisperRecognizer::isRecognising()
{
    return Whisper::shared().isRecognising();
}

} // namespace talqo
