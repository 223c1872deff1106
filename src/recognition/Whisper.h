#pragma once

#include "recognition/DeviceChoice.h"
#include "recognition/Recognizer.h"
#include "recognition/SerialQueue.h"
#include "recognition/SpeechDetector.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

// The recognition bridge's options (TovraBridge.h).
struct tovra_transcribe_params;

namespace talqo {

// The process's speech recognizer. It loads the model on the first request
// and keeps it until unload(); loading, recognition and release run one at a
// time on its own serial queue, and every answer comes back on the main loop.
// Each request takes the model file the model store names when it is
// submitted: a model chosen meanwhile replaces the loaded one before the next
// recognition, never during one.
class Whisper {
public:
    using Handler = std::function<void(std::string)>;
    // The share of the samples recognized so far, 0 to 1.
    using Progress = std::function<void(double)>;
    // Speech detection heard nobody; the highest speech probability.
    using NoSpeech = std::function<void(float)>;

    // The one instance, created on first use and never destroyed.
    static Whisper& shared();

    // Work submitted before answers nobody; the queue ends first, so no job
    // outlives the members it uses.
    ~Whisper();
    Whisper(const Whisper&) = delete;
    Whisper& operator=(const Whisper&) = delete;

    // Queues the recognition of 16 kHz mono samples and returns at once.
    // Exactly one handler runs, once, on the main loop: done with the text
    // (possibly empty), or fail with a message for the user. progress, when
    // given, runs on the main loop before done with rising fractions from
    // whisper.cpp (each 30-second window, ending at or near 1); the caller
    // throttles. Unless releaseNow() comes first: then none of them runs.
    // With speech detection on (the setting), pauses longer than two seconds
    // are left out and audio without speech gives an empty text unrecognised.
    void transcribe(std::vector<float> samples, Handler done, Handler fail, Progress progress = {});
    // The same for a dictated take: with speech detection on, only the take
    // from a little before the first speech to a little after the last is
    // recognised, and a take without speech gets noSpeech instead of done.
    // Takes of up to ten seconds are encoded in a window sized to them; an
    // answer that loops or holds too many words for the time is recognised
    // again with the whole window. The model's prompt is the personal
    // dictionary, as it is now (as many of its most recent entries as the
    // model takes), then prompt, when not empty: the text said before the
    // take's samples.
    void transcribeTake(
        std::vector<float> samples, Handler done, NoSpeech noSpeech, Handler fail, std::string prompt = {});
    // The first stretch a pause has finished in the samples of a take still
    // being recorded, recognised as a take is: done gets where it ends (0,
    // and no text, when there is no such pause yet or no speech detection)
    // and its text. Exactly one handler runs on the main loop, unless
    // releaseNow() or abandonTakes() comes first.
    using Stretch = Recognizer::Stretch;
    void transcribeStretch(
        std::vector<float> samples, std::string prompt, std::function<void(Stretch)> done, Handler fail);
    // A trial's text and the seconds its recognition took.
    using TrialDone = std::function<void(std::string, double)>;
    // Queues a trial of the model file at path, beside the loaded model: a
    // second of generated sound recognised with it, which costs what any take
    // of up to 30 seconds costs (one whole window). done gets the text and
    // the time, fail the message for the user when the file does not load or
    // recognise; on the main loop, unless releaseNow() comes first.
    void tryModel(std::string path, TrialDone done, Handler fail);
    // Queues the release of the model behind the work already submitted.
    void unload();
    // Queues the loading of the model, if it is not loaded, behind the work
    // already submitted. A failure is only logged: the next recognition
    // tries again and reports it.
    void prepare();
    // Abandons the takes submitted so far: the running one stops between
    // whisper.cpp's steps, queued ones are skipped, and none of their
    // handlers runs afterwards. Files go on. Main thread.
    void abandonTakes();
    // For quitting: aborts the running recognition, drops the queued ones
    // (one log line each) and queues the release of the model behind them, so
    // the model is never freed under a recognition. Waits for that release at
    // most about a second: whisper.cpp stops only between its steps, and a
    // window being encoded finishes first (then the release follows on its
    // own). No handler or progress of work submitted before it runs
    // afterwards, not even an answer already on its way. Work submitted
    // afterwards runs as usual. Main thread.
    void releaseNow();
    // Whether a recognition is queued or running; its model's file must stay. Any thread.
    bool isRecognising();
    // The device the last recognition ran on ("CPU" or the GPU's name);
    // empty before the first. Any thread.
    std::string lastDevice() const;

private:
    Whisper() = default;

    // What decides whether work is still wanted, shared with the answers
    // posted to the main loop, which may run after the recognizer is gone.
    struct Epochs {
        // Bumped by releaseNow() and at the end: work of an older one is abandoned.
        std::atomic<std::uint64_t> all { 0 };
        // Bumped by abandonTakes(): takes of an older one are abandoned.
        std::atomic<std::uint64_t> takes { 0 };

        bool current(std::uint64_t epoch) const { return all.load() == epoch; }
        // Neither quitting nor, for a take, abandonTakes() has come since it was submitted.
        bool wanted(std::uint64_t epoch, bool take, std::uint64_t takeEpoch) const
        {
            return current(epoch) && (!take || takes.load() == takeEpoch);
        }
    };

    // What one request asks besides its samples.
    struct Request {
        Handler done;
        Handler fail;
        Progress progress;
        // Set for takes: they are trimmed rather than cut into stretches.
        NoSpeech noSpeech;
        bool detectSpeech = true;
        // The model file to recognise with; none when there is no model.
        std::optional<std::string> model;
        // For takes: the take generation it was submitted in.
        std::uint64_t takeEpoch = 0;
        // For takes: the personal dictionary, given to the model as the prompt.
        std::vector<std::string> dictionary;
        // For takes: the text said before these samples, after the dictionary in the prompt.
        std::string prompt;
        // Set for a stretch of a take being recorded (then noSpeech is too).
        std::function<void(Stretch)> stretchDone;
    };

    void submit(std::vector<float> samples, Request request);
    void recognize(const std::vector<float>& samples, std::uint64_t epoch, const Request& request);
    // The text of samples of speech, in a window sized to a take's when
    // sized; none when the request is no longer wanted.
    std::optional<std::string> recogniseSpeech(
        const std::vector<float>& samples, std::uint64_t epoch, const Request& request, bool sized);
    // A stretch request: recognises the speech before the last finished pause.
    void recognizeStretch(const std::vector<float>& samples, std::uint64_t epoch, const Request& request);
    // The speech in samples; none when detection is unavailable or fails.
    std::optional<SpeechDetection> detectSpeech(const std::vector<float>& samples);
    bool loadIfNeeded(std::uint64_t epoch, const Request& request);
    // Loads the model file unless it is the one loaded, releasing another
    // first; the message for the user on failure.
    std::optional<std::string> load(const std::optional<std::string>& model);
    bool current(std::uint64_t epoch) const { return m_epochs->current(epoch); }
    bool wanted(std::uint64_t epoch, const Request& request) const
    {
        return m_epochs->wanted(epoch, static_cast<bool>(request.noSpeech), request.takeEpoch);
    }
    void answer(std::uint64_t epoch, const Request& request, const Handler& handler, std::string text) const;
    void release();
    // Picks the device for the next load, trying that the GPU starts.
    void chooseDevice();
    // Remembers the GPU in use as broken for its driver and moves to the processor.
    void dropDevice(const std::string& why);
    // Recognises on the processor what the GPU failed or garbled; the loaded
    // model moves there. Null when that fails too.
    char* recognizeOnProcessor(const float* samples, std::int32_t count, const ::tovra_transcribe_params& params);

    bool m_loaded = false; // touched only on m_queue
    // The file of the loaded model; touched only on m_queue.
    std::string m_loadedPath;
    // The device preference it was loaded for, and the device it runs on
    // (engineIndex none: the processor); touched only on m_queue.
    DevicePreference m_loadedPreference;
    DeviceChoice m_device;
    // GPUs dropped in this run; touched only on m_queue.
    std::vector<std::string> m_dropped;
    mutable std::mutex m_lastDeviceMutex;
    std::string m_lastDevice;
    // The speech detector, loaded with the model; touched only on m_queue.
    std::unique_ptr<SpeechDetector> m_detector;
    // Its model was missing or refused: logged once until the next release.
    bool m_detectorUnavailable = false;
    const std::shared_ptr<Epochs> m_epochs = std::make_shared<Epochs>();
    // Recognitions submitted and not finished, by submission, with their
    // sample counts; the epoch changes under the same lock.
    std::mutex m_pendingMutex;
    std::map<std::uint64_t, std::size_t> m_pending;
    std::uint64_t m_lastId = 0;
    // Last: destroyed first, its worker ends while the members its jobs use are there.
    SerialQueue m_queue;
};

} // namespace talqo
