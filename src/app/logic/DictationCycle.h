#pragma once

#include "core/SelfToken.h"
#include "platform/MainLoop.h"
#include "recognition/Recognizer.h"

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace talqo {

class Overlay;
class Recorder;

// One press of the hotkey starts recording, the next one stops it, judges the
// take, has it recognised and delivers the text to the focused application,
// keeping it on the clipboard. Releases the model after three minutes without
// dictation. "Recording" is exactly the recorder's state; a recognition in
// flight is only a job on the recognizer's queue. Main thread only.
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

private:
    void start();
    void started(bool ok);
    void stop();
    void noSpeechHeard(float peakProbability);
    void recognitionFailed(const std::string& message);
    void finishTranscription(const std::string& recognised, const std::vector<float>& samples);
    void insertionEnded(bool inserted);
    void scheduleIdleUnload();
    void hideLater(std::chrono::milliseconds delay);

    Recorder& m_recorder;
    Overlay& m_overlay;
    std::function<std::string()> m_hotkeyDisplay;
    std::function<void()> m_showModelDownload;
    Recognizer& m_recognizer;
    std::optional<TimerId> m_idleTimer;
    // Completions hold this weakly: a late answer finds nobody.
    SelfToken<DictationCycle> m_self { this };
};

} // namespace talqo
