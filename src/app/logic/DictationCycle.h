#pragma once

#include "core/SelfToken.h"
#include "platform/MainLoop.h"
#include "recognition/Recognizer.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace talqo {

class Overlay;
class Recorder;

// One press of the hotkey starts recording, the next one stops it, judges the
// take, has it recognised and delivers the text to the focused application,
// keeping it on the clipboard and in the history. Releases the model after
// three minutes without dictation. "Recording" is exactly the recorder's
// state; a recognition in flight is only a job on the recognizer's queue.
// A take's audio is kept on disk until its text is delivered, so a failed
// recognition can be retried and a killed process finds it at the next start.
// While recording, the stretches that pauses finish are recognised on the
// way; the stop press then leaves only the rest, and the take's text, all
// stretches joined, is delivered once. Main thread only.
class DictationCycle {
public:
    // hotkeyDisplay gives the current hotkey's display string for the
    // recording card; showModelDownload brings up the download window.
    DictationCycle(Recorder& recorder, Overlay& overlay, std::function<std::string()> hotkeyDisplay,
        std::function<void()> showModelDownload, Recognizer& recognizer);
    ~DictationCycle();
    DictationCycle(const DictationCycle&) = delete;
    DictationCycle& operator=(const DictationCycle&) = delete;

    // The hotkey's and the menu item's action.
    void toggle();
    // The hotkey went down and came up. With push-to-talk off a press is
    // toggle() and a release nothing; on, the take lasts as long as the hold,
    // and a hold shorter than kShortHold counts as a press of toggle().
    void press();
    void release();
    static constexpr std::chrono::milliseconds kShortHold { 300 };
    // How often a take being recorded is looked at for a finished stretch.
    static constexpr std::chrono::milliseconds kPauseCheck { 500 };
    // Escape or talqo --cancel: discards the take being recorded, or else
    // abandons the recognitions in flight; nothing is inserted.
    void cancel();
    // Recognises the kept takes whose recognition failed or was cut short by
    // a kill; their texts go to the history and the clipboard, never typed.
    void retry();
    // At start: drops kept takes too old or damaged, and offers the rest.
    void recoverKeptTakes();
    // Puts a text from the history back on the clipboard, confirmed on the overlay.
    void copy(const std::string& text);

    // Recording, or a take of this run still being recognised: what cancel() acts on.
    bool isBusy() const;
    // Kept takes waiting for retry().
    std::size_t waitingTakes() const { return m_waiting.size(); }
    // Runs after any change of isBusy() or waitingTakes().
    void setOnChange(std::function<void()> onChange) { m_onChange = std::move(onChange); }

private:
    struct Recognition {
        std::optional<std::filesystem::path> kept;
        std::size_t sampleCount = 0;
        // A fresh take is typed into the focused window; a retried one only
        // reaches the clipboard, as the focus is anybody's by then.
        bool typed = true;
        // The texts of the stretches recognised while recording, in order.
        std::vector<std::string> stretches;
    };
    using RecognitionId = std::uint64_t;
    // A take being recorded, or stopped while one of its stretches is still
    // being recognised.
    struct LiveTake {
        // Samples of the take that finished stretches cover.
        std::size_t covered = 0;
        std::vector<std::string> texts;
        // A stretch is being looked for or recognised, since lookedAt.
        bool looking = false;
        MainLoop::Clock::time_point lookedAt {};
        // A stretch took longer to recognise than to say: this machine cannot
        // keep up, and the rest waits for the stop press.
        bool behind = false;
        // Why a stretch failed; the take then fails as a whole.
        std::optional<std::string> failure;
        // Set at the stop press: the take's recognition and all its samples.
        std::optional<RecognitionId> stoppedAs;
        std::vector<float> take;
    };
    using LiveId = std::uint64_t;

    void start();
    void started(bool ok);
    void stop();
    void recognise(std::vector<float> take, Recognition recognition);
    void schedulePauseCheck();
    void checkForPause();
    void stretchFound(LiveId live, const Recognizer::Stretch& stretch);
    void stretchFailed(LiveId live, const std::string& message);
    // What the stop press leaves, once no stretch of the take is being recognised.
    void recogniseRest(LiveId live);
    void restWithoutSpeech(RecognitionId id, float peakProbability);
    std::string recordingText() const;
    // The recording card with the latest of the words recognised so far.
    void showWordsSoFar(const std::vector<std::string>& texts);
    std::optional<Recognition> finished(RecognitionId id);
    void noSpeechHeard(RecognitionId id, float peakProbability);
    void recognitionFailed(RecognitionId id, const std::string& message);
    void finishTranscription(RecognitionId id, const std::string& recognised);
    void insertTake(const Recognition& recognition, const std::string& text, bool newLines);
    void deliver(const Recognition& recognition, const std::string& text, bool inserted);
    void insertionEnded(bool inserted, bool droppedNewLines);
    void scheduleIdleUnload();
    void showCard(const std::string& text, bool recording);
    void hideLater(std::chrono::milliseconds delay);
    void changed();

    Recorder& m_recorder;
    Overlay& m_overlay;
    std::function<std::string()> m_hotkeyDisplay;
    std::function<void()> m_showModelDownload;
    Recognizer& m_recognizer;
    std::function<void()> m_onChange;
    std::optional<TimerId> m_idleTimer;
    // The hide of the card on screen; the next card cancels it.
    std::optional<TimerId> m_hideTimer;
    // Recognitions in flight; a cancelled one is gone, and its answer finds nothing.
    std::map<RecognitionId, Recognition> m_recognitions;
    RecognitionId m_nextId = 1;
    std::vector<std::filesystem::path> m_waiting;
    // Takes whose stretches are recognised on the way: the one being recorded
    // (m_recording) and ones stopped while a stretch was being recognised.
    std::map<LiveId, LiveTake> m_live;
    std::optional<LiveId> m_recording;
    LiveId m_nextLive = 1;
    std::optional<TimerId> m_pauseTimer;
    // When the hotkey went down to start a push-to-talk take.
    std::optional<MainLoop::Clock::time_point> m_pressedAt;
    // Completions hold this weakly: a late answer finds nobody.
    SelfToken<DictationCycle> m_self { this };
};

} // namespace talqo
