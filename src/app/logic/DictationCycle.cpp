#include "app/logic/DictationCycle.h"

#include "app/logic/FloatText.h"
#include "app/logic/TakeStatistics.h"
#include "audio/Recorder.h"
#include "core/TovraLog.h"
#include "insert/Inserter.h"
#include "model/ModelStore.h"
#include "platform/Clipboard.h"
#include "platform/InputTrust.h"
#include "platform/Installed.h"
#include "platform/Overlay.h"
#include "recognition/SamplePreparation.h"
#include "text/Graphemes.h"
#include "text/PrefsScript.h"

#include <cstdio>
#include <memory>

namespace talqo {
namespace {

using namespace std::chrono_literals;

constexpr auto kRefusedHide = 1500ms;
constexpr auto kSilentHide = 5s;
constexpr auto kFailureHide = 3500ms;
constexpr auto kNotInsertedHide = 4s;
constexpr auto kEmptyHide = 3500ms;
constexpr auto kIdleUnload = 180s;

constexpr float kSilencePeak = 0.0005f;
// Half a second: below it an empty result means the take was too short.
constexpr std::size_t kShortTake = 8000;

constexpr const char* kWarning = "\u26A0\uFE0F ";

const char* boolText(bool value)
{
    return value ? "true" : "false";
}

std::string stoppedLine(const TakeStatistics& take)
{
    char line[160];
    std::snprintf(line, sizeof line, "stopped, samples=%zu (%.1fs) peak=%.5f rms=%.5f", take.count, take.seconds,
        static_cast<double>(take.peak), take.rms);
    return line;
}

std::string seconds(std::size_t sampleCount)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", static_cast<double>(sampleCount) / 16000.0);
    return text;
}

} // namespace

DictationCycle::DictationCycle(Recorder& recorder, Overlay& overlay, std::function<std::string()> hotkeyDisplay,
    std::function<void()> showModelDownload, Recognizer& recognizer)
    : m_recorder(recorder)
    , m_overlay(overlay)
    , m_hotkeyDisplay(std::move(hotkeyDisplay))
    , m_showModelDownload(std::move(showModelDownload))
    , m_recognizer(recognizer)
{
}

DictationCycle::~DictationCycle()
{
    if (m_idleTimer)
        installed<MainLoop>().cancel(*m_idleTimer);
}

void DictationCycle::toggle()
{
    TovraLog::write(std::string("toggle fired, isRecording=") + boolText(m_recorder.isRecording()));
    // Checked first, also while recording: the take stays on until a press finds the model again.
    if (!ModelStore::isReady()) {
        m_showModelDownload();
        return;
    }
    if (m_recorder.isRecording())
        stop();
    else
        start();
}

void DictationCycle::start()
{
    const SelfToken<DictationCycle>::Weak self = m_self.weak();
    m_recorder.start([self](bool ok) {
        if (DictationCycle* cycle = self.get())
            cycle->started(ok);
    });
}

void DictationCycle::started(bool ok)
{
    TovraLog::write(std::string("record start ok=") + boolText(ok));
    if (ok) {
        m_overlay.show("Yozilmoqda\u2026 (yana " + m_hotkeyDisplay() + ")", true);
        // The model loads while the user speaks, not after the stop press.
        m_recognizer.prepare();
        return;
    }
    m_overlay.show("Mikrofonga ruxsat yo'q", false);
    hideLater(kRefusedHide);
}

void DictationCycle::stop()
{
    auto take = std::make_shared<const std::vector<float>>(m_recorder.stop());
    const TakeStatistics statistics = TakeStatistics::of(*take);
    TovraLog::write(stoppedLine(statistics));

    if (statistics.peak < kSilencePeak) {
        TovraLog::write("XATO: mikrofondan ovoz kelmadi (peak=" + shortestFloatText(statistics.peak)
            + ") \u2014 transkripsiya o'tkazib yuborildi");
        m_overlay.show(std::string(kWarning) + "Mikrofondan ovoz kelmadi", false);
        hideLater(kSilentHide);
        scheduleIdleUnload();
        return;
    }

    m_overlay.show("Matnga o'girilmoqda\u2026", false);
    const SelfToken<DictationCycle>::Weak self = m_self.weak();
    m_recognizer.transcribe(
        prepareSamples(*take),
        [self, take](std::string text) {
            if (DictationCycle* cycle = self.get())
                cycle->finishTranscription(text, *take);
        },
        [self](float peakProbability) {
            if (DictationCycle* cycle = self.get())
                cycle->noSpeechHeard(peakProbability);
        },
        [self](std::string message) {
            if (DictationCycle* cycle = self.get())
                cycle->recognitionFailed(message);
        });
}

void DictationCycle::noSpeechHeard(float peakProbability)
{
    char probability[16];
    std::snprintf(probability, sizeof probability, "%.2f", static_cast<double>(peakProbability));
    TovraLog::write(
        std::string("XATO: nutq eshitilmadi (vad peak=") + probability + ") \u2014 transkripsiya o'tkazib yuborildi");
    m_overlay.show(std::string(kWarning) + "Nutq eshitilmadi", false);
    hideLater(kSilentHide);
    scheduleIdleUnload();
}

void DictationCycle::recognitionFailed(const std::string& message)
{
    TovraLog::write("transcription XATO: " + message);
    m_overlay.show(kWarning + message, false);
    hideLater(kFailureHide);
    // The model loaded for this take is released in time too; an unload
    // already armed by an earlier result keeps its time.
    if (!m_idleTimer)
        scheduleIdleUnload();
}

void DictationCycle::finishTranscription(const std::string& recognised, const std::vector<float>& samples)
{
    const std::string text = Prefs::inChosenScript(recognised);
    TovraLog::write("natija: '" + text + "' len=" + std::to_string(Graphemes::count(text))
        + " audio=" + seconds(samples.size()) + "s");
    if (!text.empty()) {
        Clipboard& clipboard = installed<Clipboard>();
        clipboard.clear();
        clipboard.setText(text);
        const SelfToken<DictationCycle>::Weak self = m_self.weak();
        Inserter::insert(text, [self](bool inserted) {
            if (DictationCycle* cycle = self.get())
                cycle->insertionEnded(inserted);
        });
    } else {
        const char* hint = samples.size() < kShortTake ? "Juda qisqa \u2014 kamida 1 soniya gapiring"
                                                       : "Ovoz aniqlanmadi \u2014 balandroq gapiring";
        m_overlay.show(kWarning + std::string(hint), false);
        hideLater(kEmptyHide);
    }
    scheduleIdleUnload();
}

void DictationCycle::insertionEnded(bool inserted)
{
    if (inserted) {
        m_overlay.hide();
        return;
    }
    // A desktop that asks (a portal) has just asked during the take; asking
    // again at once would answer a refusal with the same question.
    if (!installed<InputTrust>().canPrompt())
        installed<InputTrust>().isTrustedWithPrompt();
    m_overlay.show("Matn clipboard'da \u2014 Ctrl+V bosing", false);
    hideLater(kNotInsertedHide);
}

void DictationCycle::scheduleIdleUnload()
{
    MainLoop& loop = installed<MainLoop>();
    if (m_idleTimer)
        loop.cancel(*m_idleTimer);
    const SelfToken<DictationCycle>::Weak self = m_self.weak();
    m_idleTimer = loop.postAfter(kIdleUnload, [self] {
        if (DictationCycle* cycle = self.get()) {
            cycle->m_idleTimer.reset();
            cycle->m_recognizer.unload();
        }
    });
}

// Never cancelled: it hides whatever the overlay shows by then.
void DictationCycle::hideLater(std::chrono::milliseconds delay)
{
    const SelfToken<DictationCycle>::Weak self = m_self.weak();
    installed<MainLoop>().postAfter(delay, [self] {
        if (DictationCycle* cycle = self.get())
            cycle->m_overlay.hide();
    });
}

} // namespace talqo
