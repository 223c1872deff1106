#include "filetranscribe/FileTranscriber.h"

#include "core/TovraLog.h"
#include "filetranscribe/FileTranscriptTexts.h"
#include "filetranscribe/MediaExtraction.h"
#include "filetranscribe/TranscriptNaming.h"
#include "platform/AtomicFile.h"
#include "platform/Clipboard.h"
#include "platform/FileDialogs.h"
#include "platform/Installed.h"
#include "platform/Overlay.h"
#include "recognition/Recognizer.h"
#include "recognition/SamplePreparation.h"
#include "words/TakeText.h"

#include <chrono>

namespace talqo {
namespace {

namespace texts = FileTranscriptTexts;
using namespace std::chrono_literals;

constexpr auto kHideAfter = 4s;
constexpr auto kSaveAfter = 500ms;

} // namespace

struct FileTranscriber::Job {
    Self self;
    MediaReaders& media;
    Recognizer& recognizer;
    std::filesystem::path file;
    std::string name;
    std::shared_ptr<std::atomic<bool>> stop;
};

FileTranscriber::FileTranscriber(
    std::unique_ptr<Overlay> overlay, MediaReaders& media, FileDialogs& dialogs, Recognizer& recognizer)
    : m_overlay(std::move(overlay))
    , m_media(media)
    , m_dialogs(dialogs)
    , m_recognizer(recognizer)
{
}

FileTranscriber::~FileTranscriber()
{
    m_self.reset();
    if (m_stop)
        m_stop->store(true);
    if (m_worker.joinable())
        m_worker.join();
    if (m_hideTimer)
        installed<MainLoop>().cancel(*m_hideTimer);
}

void FileTranscriber::selectAndTranscribe()
{
    if (m_running)
        return;
    if (const auto file = m_dialogs.chooseMediaFile(texts::openMessage()))
        transcribeFile(*file);
}

void FileTranscriber::transcribeFile(const std::filesystem::path& file)
{
    if (m_running)
        return;
    m_running = true;
    const std::string name = file.filename().string();
    // The last outcome's pending hide must not take the new progress away.
    if (m_hideTimer) {
        installed<MainLoop>().cancel(*m_hideTimer);
        m_hideTimer.reset();
    }
    m_warningShown = false;
    showProgress(name, 0.0, texts::preparing());

    // The previous worker has handed its work on by now; this returns at once.
    if (m_worker.joinable())
        m_worker.join();
    m_stop = std::make_shared<std::atomic<bool>>(false);
    m_recognitionProgress.reset();
    m_worker = std::thread(
        [job = Job { m_self.weak(), m_media, m_recognizer, file, name, m_stop }] { extractAndTranscribe(job); });
}

void FileTranscriber::extractAndTranscribe(const Job& job)
{
    auto decoded = MediaExtraction::run(
        job.media, job.file, job.name,
        [&job](double fraction) { progress(job.self, job.name, fraction, texts::extracting()); }, *job.stop);
    if (decoded.status == MediaExtraction::Outcome::Status::stopped) {
        TovraLog::write(LogLine("fayl ").user(job.name).plain(": to'xtatildi"));
        return;
    }
    if (decoded.status == MediaExtraction::Outcome::Status::failed) {
        fail(job.self, decoded.failure);
        return;
    }
    progress(job.self, job.name, 0.0, texts::recognising());

    // The recognizer answers on the main loop; nothing here waits for it.
    const Self self = job.self;
    const std::string name = job.name;
    job.recognizer.transcribeFile(
        prepareSamples(std::move(decoded.samples)),
        [self, name](std::string text) {
            if (FileTranscriber* alive = self.get())
                alive->complete(name, TakeText::transcribed(text), {});
        },
        [self, name](std::string error) {
            if (FileTranscriber* alive = self.get())
                alive->complete(name, {}, error);
        },
        [self, name](double fraction) {
            if (FileTranscriber* alive = self.get())
                alive->showRecognitionProgress(name, fraction);
        });
}

void FileTranscriber::postIfAlive(const Self& self, std::function<void(FileTranscriber&)> work)
{
    installed<MainLoop>().post([self, work = std::move(work)] {
        if (FileTranscriber* alive = self.get())
            work(*alive);
    });
}

void FileTranscriber::progress(const Self& self, const std::string& name, double fraction, const std::string& status)
{
    postIfAlive(self,
        [name, fraction, status](FileTranscriber& transcriber) { transcriber.showProgress(name, fraction, status); });
}

void FileTranscriber::fail(const Self& self, const std::string& message)
{
    postIfAlive(self, [message](FileTranscriber& transcriber) {
        transcriber.m_running = false;
        transcriber.m_warningShown = false;
        transcriber.m_overlay->show(texts::warning + message, false);
        transcriber.scheduleHide();
    });
}

void FileTranscriber::showRecognitionProgress(const std::string& name, double fraction)
{
    if (m_running && m_recognitionProgress.admit(fraction))
        showProgress(name, fraction, texts::recognising());
}

void FileTranscriber::complete(const std::string& name, const std::string& text, const std::string& error)
{
    m_running = false;
    m_warningShown = false;
    if (!error.empty()) {
        fail(m_self.weak(), name + ": " + error);
        return;
    }
    if (text.empty()) {
        fail(m_self.weak(), texts::noText(name));
        return;
    }
    Clipboard& clipboard = installed<Clipboard>();
    clipboard.clear();
    clipboard.setText(text);
    m_overlay->showResult(name + ": \"" + TranscriptNaming::preview(text) + "\"");
    scheduleHide();
    installed<MainLoop>().postAfter(
        kSaveAfter, [self = m_self.weak(), text, suggested = TranscriptNaming::suggestedName(name)] {
            if (FileTranscriber* alive = self.get())
                alive->offerSave(text, suggested);
        });
}

void FileTranscriber::offerSave(const std::string& text, const std::string& suggestedName)
{
    const auto target = m_dialogs.chooseSaveFile(texts::saveTitle(), texts::saveMessage(), suggestedName);
    if (!target)
        return;
    const std::string failure = AtomicFile::write(*target, text);
    if (failure.empty())
        return;
    // The user asked for this file: saying nothing would let them believe it is there.
    TovraLog::write(LogLine("fayl ").user(target->string()).plain(": saqlanmadi (" + failure + ")"));
    m_overlay->show(texts::warning + texts::notSaved(target->filename().string()), false);
    if (!m_running) {
        scheduleHide();
        return;
    }
    // Another file is being transcribed: its progress waits behind the warning, then comes back.
    m_warningShown = true;
    MainLoop& loop = installed<MainLoop>();
    if (m_hideTimer)
        loop.cancel(*m_hideTimer);
    m_hideTimer = loop.postAfter(kHideAfter, [self = m_self.weak()] {
        if (FileTranscriber* alive = self.get()) {
            alive->m_hideTimer.reset();
            alive->endWarning();
        }
    });
}

void FileTranscriber::showProgress(const std::string& name, double fraction, const std::string& status)
{
    m_lastProgress = { name, fraction, status };
    if (!m_warningShown)
        m_overlay->showProgress(name, fraction, status);
}

void FileTranscriber::endWarning()
{
    if (!m_warningShown)
        return;
    m_warningShown = false;
    if (m_running)
        m_overlay->showProgress(m_lastProgress.name, m_lastProgress.fraction, m_lastProgress.status);
}

void FileTranscriber::scheduleHide()
{
    MainLoop& loop = installed<MainLoop>();
    if (m_hideTimer)
        loop.cancel(*m_hideTimer);
    m_hideTimer = loop.postAfter(kHideAfter, [self = m_self.weak()] {
        if (FileTranscriber* alive = self.get()) {
            alive->m_hideTimer.reset();
            alive->m_overlay->hide();
        }
    });
}

} // namespace talqo
