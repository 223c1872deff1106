#pragma once

#include "core/SelfToken.h"
#include "filetranscribe/ProgressThrottle.h"
#include "platform/MainLoop.h"

#include <atomic>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>

namespace talqo {

class FileDialogs;
class MediaReaders;
class Overlay;
class Recognizer;

// Turns a whole audio or video file into text: decodes its first audio track
// on a worker thread, recognises it with the recognizer, puts the text
// on the clipboard, previews it on its own overlay and offers to save it.
// One transcription at a time. Main thread only.
class FileTranscriber {
public:
    FileTranscriber(
        std::unique_ptr<Overlay> overlay, MediaReaders& media, FileDialogs& dialogs, Recognizer& recognizer);
    // Stops a decoding in progress (logging one line) and waits for its
    // thread; answers and timers that come later are dropped.
    ~FileTranscriber();
    FileTranscriber(const FileTranscriber&) = delete;
    FileTranscriber& operator=(const FileTranscriber&) = delete;

    // True from the start of a transcription until its outcome is shown.
    bool isRunning() const { return m_running; }
    // The menu's entry: the open dialog, then the chosen file. Nothing while running.
    void selectAndTranscribe();
    // A known file (the open dialog's, or one opened with the application).
    // Dropped silently while another transcription runs.
    void transcribeFile(const std::filesystem::path& file);

private:
    using Self = SelfToken<FileTranscriber>::Weak;
    struct Job;

    // The worker thread's part; touches the transcriber only through posts.
    static void extractAndTranscribe(const Job& job);
    // Runs work on the main loop if the transcriber still exists then. Any thread.
    static void postIfAlive(const Self& self, std::function<void(FileTranscriber&)> work);
    static void progress(const Self& self, const std::string& name, double fraction, const std::string& status);
    static void fail(const Self& self, const std::string& message);

    void showRecognitionProgress(const std::string& name, double fraction);
    void complete(const std::string& name, const std::string& text, const std::string& error);
    void offerSave(const std::string& text, const std::string& suggestedName);
    // Shows a file's progress, or keeps it for later while a warning is on the panel.
    void showProgress(const std::string& name, double fraction, const std::string& status);
    // A warning shown during a transcription has had its time: the progress comes back.
    void endWarning();
    void scheduleHide();

    std::unique_ptr<Overlay> m_overlay;
    MediaReaders& m_media;
    FileDialogs& m_dialogs;
    Recognizer& m_recognizer;
    bool m_running = false;
    ProgressThrottle m_recognitionProgress;
    std::optional<TimerId> m_hideTimer;
    // A failed save's warning is on the panel while another file is transcribed.
    bool m_warningShown = false;
    struct ShownProgress {
        std::string name;
        double fraction = 0;
        std::string status;
    } m_lastProgress;
    SelfToken<FileTranscriber> m_self { this }; // what posted work checks before it runs
    std::shared_ptr<std::atomic<bool>> m_stop;
    std::thread m_worker;
};

} // namespace talqo
