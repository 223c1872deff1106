/*
 * Carries a dictated take from the hotkey to text in the focused window. While recording, a
 * repeating pause check hands finished stretches to the recognizer; the stop then sends only the
 * audio not yet covered, or the whole take if no stretch was finished. m_live holds takes whose
 * stretches are being followed, m_recognitions those waiting for their text, and m_waiting the
 * kept audio that can be tried again. Recognizer answers carry an id and a weak self token, so an
 * answer whose id has left its map, or whose cycle is gone, is dropped. The text goes to the
 * clipboard first, then to the window, then to the history, and only then is the kept audio
 * discarded.
 */
#include "app/logic/DictationCycle.h"

#include "app/logic/FloatText.h"
#include "app/logic/PushToTalk.h"
#include "app/logic/StretchJoin.h"
#include "app/logic/TakeStatistics.h"
#include "audio/Recorder.h"
#include "core/TovraLog.h"
#include "core/Translate.h"
#include "history/KeptTakes.h"
#include "history/TakeHistory.h"
#include "insert/Delivery.h"
#include "insert/Inserter.h"
#include "insert/PrefsTerminalClasses.h"
#include "model/ModelStore.h"
#include "platform/Clipboard.h"
#include "platform/InputTrust.h"
#include "platform/Installed.h"
#include "platform/Overlay.h"
#include "platform/SyntheticInput.h"
#include "recognition/SamplePreparation.h"
#include "text/Graphemes.h"
#include "text/PrefsScript.h"
#include "words/PrefsWords.h"
#include "words/TakeEnding.h"
#include "words/TakeText.h"

#include <cstdio>
#include <set>
#include <utility>

namespace talqo {
namespace {

using namespace std::chrono_literals;

constexpr auto kRefusedHide = 1500ms;
constexpr auto kSilentHide = 5s;
constexpr auto kFailureHide = 3500ms;
constexpr auto kNotInsertedHide = 4s;
constexpr auto kEmptyHide = 3500ms;
// Counted from the latest result that armed it, not from the start of the take.
constexpr auto kIdleUnload = 180s;
constexpr auto kCancelledHide = 1500ms;
constexpr auto kCopiedHide = 1500ms;
constexpr auto kRecoveredHide = 6s;
constexpr auto kNewLinesLeftOutHide = 4s;

// A take whose loudest sample stays below this counts as no sound from the microphone: stop()
// neither keeps it on disk nor sends it to the recognizer.
constexpr float kSilencePeak = 0.0005f;
// Half a second: below it an empty result means the take was too short.
constexpr std::size_t kShortTake = 8000;
// The least audio worth looking at for a finished stretch: a second of
// speech and a pause of 0.6 s.
constexpr std::size_t kStretchLook = 25600;
// The words recognised so far that the recording card shows, the latest
// ones: about two lines of the card.
constexpr std::size_t kCardWords = 60;

constexpr const char* kWarning = "\u26A0\uFE0F ";

// The card's texts, in the user's language.
std::string pasteHint()
{
    return translate("DictationCycle", "Matn clipboard'da \u2014 Ctrl+V bosing");
}

// The message is passed in as a value, so the translated sentence decides where it stands.
std::string withRetryHint(const std::string& message)
{
    //: %1 is why the take was not recognised; the menu item is "Qayta tanish".
    return withValues(translate("DictationCycle", "%1 \u2014 menyuda \u00ABQayta tanish\u00BB"), { message });
}

std::string newLinesLeftOut()
{
    return translate("DictationCycle", "Terminalga yangi qator yuborilmadi");
}

const char* boolText(bool value)
{
    return value ? "true" : "false";
}

std::string stoppedLine(const TakeStatistics& take)
{
    // snprintf cuts the line at the buffer's size, so an unusually long number shortens the log
    // line and cannot overrun it.
    char line[160];
    std::snprintf(line, sizeof line, "stopped, samples=%zu (%.1fs) peak=%.5f rms=%.5f", take.count, take.seconds,
        static_cast<double>(take.peak), take.rms);
    return line;
}

// Samples at 16 kHz as seconds with one decimal: 25600 gives "1.6".
std::string seconds(std::size_t sampleCount)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", static_cast<double>(sampleCount) / 16000.0);
    return text;
}

// 16 samples make a millisecond at 16 kHz; the division drops the remainder, so 25600 gives 1600
// and 15 gives 0.
std::int64_t milliseconds(std::size_t sampleCount)
{
    return static_cast<std::int64_t>(sampleCount / 16);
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

// Only the timers are cancelled here. Recognizer and recorder callbacks may still arrive later;
// their weak token then yields null and they do nothing.
DictationCycle::~DictationCycle()
{
    MainLoop& loop = installed<MainLoop>();
    if (m_idleTimer)
        loop.cancel(*m_idleTimer);
    if (m_hideTimer)
        loop.cancel(*m_hideTimer);
    if (m_pauseTimer)
        loop.cancel(*m_pauseTimer);
}

// The recorder's own state decides between start and stop, so there is no second flag that could
// disagree with it. press() and release() both come through here.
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

// The press time is kept only for a press that began a take. A press that stopped one, or that
// found no model, leaves m_pressedAt empty, and its release then does nothing.
void DictationCycle::press()
{
    // Read before toggle(), which changes the recorder's state.
    const bool starts = !m_recorder.isRecording();
    m_pressedAt.reset();
    toggle();
    if (starts && m_recorder.isRecording() && PushToTalk::enabled())
        m_pressedAt = installed<MainLoop>().now();
}

// Ends a push-to-talk take when the key was held for kShortHold or longer; a shorter hold turns
// the same press into toggle mode.
void DictationCycle::release()
{
    if (!m_pressedAt)
        return;
    const auto held = installed<MainLoop>().now() - *m_pressedAt;
    m_pressedAt.reset();
    // The take may have ended while the key was down. Without this check the toggle() below would
    // start a new one.
    if (!m_recorder.isRecording())
        return;
    // A tap leaves the take on, as in toggle mode: the next press stops it.
    if (held < kShortHold) {
        TovraLog::write("qisqa bosish: yozuv keyingi bosishgacha davom etadi");
        return;
    }
    toggle();
}

// The outcome comes through the callback, so the card, the model load and the pause checks wait
// for started().
void DictationCycle::start()
{
    const SelfToken<DictationCycle>::Weak self = m_self.weak();
    m_recorder.start([self](bool ok) {
        if (DictationCycle* cycle = self.get())
            cycle->started(ok);
    });
    changed();
}

void DictationCycle::started(bool ok)
{
    TovraLog::write(std::string("record start ok=") + boolText(ok));
    changed();
    if (ok) {
        showCard(recordingText(), true);
        // The model loads while the user speaks, not after the stop press.
        m_recognizer.prepare();
        // The id and its map entry are made together. checkForPause() and cancel() look the entry
        // up with at(), which throws if m_recording names a take that m_live lacks.
        m_recording = m_nextLive++;
        m_live.emplace(*m_recording, LiveTake {});
        schedulePauseCheck();
        return;
    }
    // No live entry and no pause check exist for a refused start, so there is nothing to undo
    // here.
    showCard(translate("DictationCycle", "Mikrofonga ruxsat yo'q"), false);
    hideLater(kRefusedHide);
}

// Ends the recording and picks one of three ways on: drop a silent take, recognise the whole take,
// or recognise what the stretches left over.
void DictationCycle::stop()
{
    std::vector<float> take = m_recorder.stop();
    changed();
    if (m_pauseTimer) {
        installed<MainLoop>().cancel(*m_pauseTimer);
        m_pauseTimer.reset();
    }
    // Emptying m_recording marks the take as no longer recorded: a stretch answered after this
    // adds its text but does not bring the recording card back.
    const std::optional<LiveId> live = std::exchange(m_recording, std::nullopt);
    const auto found = live ? m_live.find(*live) : m_live.end();
    const TakeStatistics statistics = TakeStatistics::of(take);
    TovraLog::write(stoppedLine(statistics));

    if (statistics.peak < kSilencePeak) {
        // A stretch of this take may still be in the recognizer; with the entry gone, its answer
        // finds nobody.
        if (found != m_live.end())
            m_live.erase(found);
        TovraLog::write("XATO: mikrofondan ovoz kelmadi (peak=" + shortestFloatText(statistics.peak)
            + ") \u2014 transkripsiya o'tkazib yuborildi");
        showCard(kWarning + translate("DictationCycle", "Mikrofondan ovoz kelmadi"), false);
        hideLater(kSilentHide);
        scheduleIdleUnload();
        return;
    }

    // On disk before the recognizer sees it: a failure or a kill from here on loses nothing.
    Recognition recognition { KeptTakes::keep(take), take.size(), true, {} };
    // The plain path needs all three: no stretch in the recognizer, none finished and none failed.
    // A failed stretch goes the other way, so that recogniseRest() reports it.
    if (found == m_live.end() || (!found->second.looking && found->second.covered == 0 && !found->second.failure)) {
        if (found != m_live.end())
            m_live.erase(found);
        recognise(std::move(take), std::move(recognition));
        return;
    }
    // Stretches were recognised, or one still is: only the rest is left.
    showCard(translate("DictationCycle", "Matnga o'girilmoqda\u2026"), false);
    // The recognition is registered before recogniseRest() can run, because that looks it up by
    // the id stored in stoppedAs.
    const RecognitionId id = m_nextId++;
    m_recognitions.emplace(id, std::move(recognition));
    found->second.stoppedAs = id;
    found->second.take = std::move(take);
    changed();
    // With a stretch still in the recognizer, nothing is sent now: stretchFound() or
    // stretchFailed() sees stoppedAs and calls recogniseRest() itself.
    if (!found->second.looking)
        recogniseRest(*live);
}

// The timer fires once, and checkForPause() arms the next one for as long as the recording goes
// on.
void DictationCycle::schedulePauseCheck()
{
    const SelfToken<DictationCycle>::Weak self = m_self.weak();
    m_pauseTimer = installed<MainLoop>().postAfter(kPauseCheck, [self] {
        if (DictationCycle* cycle = self.get()) {
            // Cleared before the check, which stores the next timer's id in the same field;
            // clearing it afterwards would lose that id, and stop() could no longer cancel the
            // timer.
            cycle->m_pauseTimer.reset();
            cycle->checkForPause();
        }
    });
}

// Offers the audio since the last finished stretch to the recognizer, one request at a time.
// Returning early without arming the timer ends the chain of checks.
void DictationCycle::checkForPause()
{
    if (!m_recording || !m_recorder.isRecording())
        return;
    LiveTake& take = m_live.at(*m_recording);
    // Skipped while a request is out, since covered moves only with its answer and the same audio
    // would be sent twice; after a failure; and once recognition has fallen behind the speaker. In
    // the last two cases the rest waits for the stop.
    if (!take.looking && !take.failure && !take.behind) {
        std::vector<float> samples = m_recorder.samplesFrom(take.covered);
        if (samples.size() >= kStretchLook) {
            take.looking = true;
            take.lookedAt = installed<MainLoop>().now();
            const LiveId live = *m_recording;
            const SelfToken<DictationCycle>::Weak self = m_self.weak();
            // The texts so far go along, joined, next to the new audio.
            m_recognizer.transcribeStretch(
                prepareSamples(std::move(samples)), joinStretches(take.texts),
                [self, live](Recognizer::Stretch stretch) {
                    if (DictationCycle* cycle = self.get())
                        cycle->stretchFound(live, stretch);
                },
                [self, live](std::string message) {
                    if (DictationCycle* cycle = self.get())
                        cycle->stretchFailed(live, message);
                });
        }
    }
    // Armed also when nothing was sent, so that a take too short to look at now is looked at
    // again.
    schedulePauseCheck();
}

// Adds a finished stretch to its take. If the user has stopped meanwhile, this answer is also what
// sets off the recognition of the rest.
void DictationCycle::stretchFound(LiveId live, const Recognizer::Stretch& stretch)
{
    const auto found = m_live.find(live);
    // The take was cancelled or turned out silent while the stretch was being recognised.
    if (found == m_live.end())
        return;
    LiveTake& take = found->second;
    take.looking = false;
    // An end of 0 means that no stretch was finished: covered stays put, and the next check sends
    // the same audio again with whatever was recorded since.
    if (stretch.end > 0) {
        // The first stretch waits for the model to load as well.
        const auto took = installed<MainLoop>().now() - take.lookedAt;
        // Compares the time taken with the length of the stretch. For an end of 48000 samples,
        // 3000 ms of audio, an answer after 3.5 s sets behind, and one after 2 s does not.
        if (!take.texts.empty() && took > std::chrono::milliseconds(milliseconds(stretch.end))) {
            take.behind = true;
            TovraLog::write("bo'lak aytilganidan sekin tanildi: qolgani to'xtatilganda bir yo'la tanib olinadi");
        }
        // The end counts from the start of the audio that was sent, covered from the start of the
        // take: 48000 covered and a new end of 32000 make 80000.
        take.covered += stretch.end;
        take.texts.push_back(stretch.text);
        TovraLog::write("bo'lak tanildi: " + seconds(stretch.end) + "s, jami " + seconds(take.covered) + "s");
        if (m_recording == live)
            showWordsSoFar(take.texts);
    }
    if (take.stoppedAs)
        recogniseRest(live);
}

std::string DictationCycle::recordingText() const
{
    //: %1 is the hotkey that stops the take, e.g. Ctrl+Alt+D.
    return withValues(translate("DictationCycle", "Yozilmoqda\u2026 (yana %1)"), { m_hotkeyDisplay() });
}

// Puts the latest words under the recording text, in the script the user chose. If the stretches
// joined to nothing, the card stays as it is.
void DictationCycle::showWordsSoFar(const std::vector<std::string>& texts)
{
    const std::string words = Prefs::inChosenScript(joinStretches(texts));
    if (words.empty())
        return;
    const std::vector<std::string> graphemes = Graphemes::split(words);
    std::string shown;
    // Counted and cut in graphemes, so a letter made of several code points is not split. Of 75
    // graphemes the first 15 go, and an ellipsis stands before the remaining 60.
    if (graphemes.size() > kCardWords) {
        shown = "\u2026";
        for (std::size_t i = graphemes.size() - kCardWords; i < graphemes.size(); ++i)
            shown += graphemes[i];
    } else {
        shown = words;
    }
    showCard(recordingText() + "\n" + shown, true);
}

// The recording goes on after a failed stretch and the user sees nothing yet; the stored message
// stops further requests and is reported when the take is stopped.
void DictationCycle::stretchFailed(LiveId live, const std::string& message)
{
    const auto found = m_live.find(live);
    if (found == m_live.end())
        return;
    found->second.looking = false;
    found->second.failure = message;
    TovraLog::write("bo'lak XATO: " + message);
    if (found->second.stoppedAs)
        recogniseRest(live);
}

// Called once a take is stopped and no stretch of it is in the recognizer. It takes the live entry
// out of m_live and finishes the recognition registered under stoppedAs.
void DictationCycle::recogniseRest(LiveId live)
{
    const auto found = m_live.find(live);
    if (found == m_live.end())
        return;
    LiveTake take = std::move(found->second);
    m_live.erase(found);
    // Dereferenced without a check: a caller must have set stoppedAs first, as stop() does and the
    // two stretch answers test.
    const RecognitionId id = *take.stoppedAs;
    const auto recognition = m_recognitions.find(id);
    if (recognition == m_recognitions.end())
        return;
    // A failure outweighs the stretches already recognised: their texts are dropped, and the kept
    // file, which holds the whole take, can be recognised again.
    if (take.failure) {
        recognitionFailed(id, *take.failure);
        return;
    }
    if (take.covered == 0) {
        // No pause finished a stretch after all: the whole take, as usual.
        Recognition whole = std::move(recognition->second);
        // recognise() registers the take under a new id; the old entry left behind would never get
        // an answer and would keep isBusy() true.
        m_recognitions.erase(recognition);
        recognise(std::move(take.take), std::move(whole));
        return;
    }
    // Stored before either way on, because finishTranscription() joins these texts with that of
    // the rest.
    recognition->second.stretches = take.texts;
    // Nothing is left to recognise, so the rest counts as an empty text.
    if (take.covered >= take.take.size()) {
        finishTranscription(id, std::string());
        return;
    }
    // With 80000 of 100000 samples covered, the last 20000 are sent, 1.25 s of audio.
    std::vector<float> rest(take.take.begin() + static_cast<std::ptrdiff_t>(take.covered), take.take.end());
    const SelfToken<DictationCycle>::Weak self = m_self.weak();
    m_recognizer.transcribeRest(
        prepareSamples(std::move(rest)), joinStretches(take.texts),
        [self, id](std::string text) {
            if (DictationCycle* cycle = self.get())
                cycle->finishTranscription(id, text);
        },
        [self, id](float peakProbability) {
            if (DictationCycle* cycle = self.get())
                cycle->restWithoutSpeech(id, peakProbability);
        },
        [self, id](std::string message) {
            if (DictationCycle* cycle = self.get())
                cycle->recognitionFailed(id, message);
        });
}

// Silence after the last stretch is no failure when the stretches gave words: the take then ends
// with their text. Only a take without a single word is reported as having no speech.
void DictationCycle::restWithoutSpeech(RecognitionId id, float peakProbability)
{
    const auto found = m_recognitions.find(id);
    if (found != m_recognitions.end() && joinStretches(found->second.stretches).empty()) {
        noSpeechHeard(id, peakProbability);
        return;
    }
    finishTranscription(id, std::string());
}

// Sends a whole take to the recognizer, be it a fresh one or a kept one tried again. Exactly one
// entry is added to m_recognitions, and the answer removes it through finished().
void DictationCycle::recognise(std::vector<float> take, Recognition recognition)
{
    showCard(translate("DictationCycle", "Matnga o'girilmoqda\u2026"), false);
    const RecognitionId id = m_nextId++;
    m_recognitions.emplace(id, std::move(recognition));
    const SelfToken<DictationCycle>::Weak self = m_self.weak();
    m_recognizer.transcribe(
        prepareSamples(take),
        [self, id](std::string text) {
            if (DictationCycle* cycle = self.get())
                cycle->finishTranscription(id, text);
        },
        [self, id](float peakProbability) {
            if (DictationCycle* cycle = self.get())
                cycle->noSpeechHeard(id, peakProbability);
        },
        [self, id](std::string message) {
            if (DictationCycle* cycle = self.get())
                cycle->recognitionFailed(id, message);
        });
    changed();
}

// Every final answer passes through here. Taking the entry out means a take is finished at most
// once, and an empty result tells the caller that the take was cancelled and must be left alone.
std::optional<DictationCycle::Recognition> DictationCycle::finished(RecognitionId id)
{
    const auto found = m_recognitions.find(id);
    if (found == m_recognitions.end()) {
        TovraLog::write("bekor qilingan tanish javobi tashlandi");
        return std::nullopt;
    }
    Recognition recognition = std::move(found->second);
    m_recognitions.erase(found);
    // After the erase, so that a listener asking isBusy() gets the new state.
    changed();
    return recognition;
}

// The detector's verdict is final for this take: its audio is discarded and it does not join the
// takes to be tried again.
void DictationCycle::noSpeechHeard(RecognitionId id, float peakProbability)
{
    const std::optional<Recognition> recognition = finished(id);
    if (!recognition)
        return;
    if (recognition->kept)
        KeptTakes::discard(*recognition->kept);
    char probability[16];
    std::snprintf(probability, sizeof probability, "%.2f", static_cast<double>(peakProbability));
    TovraLog::write(
        std::string("XATO: nutq eshitilmadi (vad peak=") + probability + ") \u2014 transkripsiya o'tkazib yuborildi");
    showCard(kWarning + translate("DictationCycle", "Nutq eshitilmadi"), false);
    hideLater(kSilentHide);
    scheduleIdleUnload();
}

// The audio stays on disk and its path joins m_waiting, from where retry() takes it.
void DictationCycle::recognitionFailed(RecognitionId id, const std::string& message)
{
    const std::optional<Recognition> recognition = finished(id);
    if (!recognition)
        return;
    TovraLog::write("transcription XATO: " + message);
    if (recognition->kept) {
        m_waiting.push_back(*recognition->kept);
        changed();
    }
    // The hint to try again is given only if there is a kept file to try.
    showCard(kWarning + (recognition->kept ? withRetryHint(message) : message), false);
    hideLater(kFailureHide);
    // The model loaded for this take is released in time too; an unload
    // already armed by an earlier result keeps its time.
    if (!m_idleTimer)
        scheduleIdleUnload();
}

void DictationCycle::finishTranscription(RecognitionId id, const std::string& recognised)
{
    const std::optional<Recognition> recognition = finished(id);
    if (!recognition)
        return;
    // Spoken order: the stretches first, then the rest. A take recognised whole has no stretches,
    // and its text stands alone.
    std::vector<std::string> texts = recognition->stretches;
    texts.push_back(recognised);
    const TakeText::Made made = TakeText::dictated(joinStretches(texts));
    const std::string& text = made.text;
    TovraLog::write(LogLine("natija: '")
                        .user(text)
                        .plain("' len=" + std::to_string(Graphemes::count(text))
                            + " audio=" + seconds(recognition->sampleCount) + "s"));
    if (text.empty()) {
        if (recognition->kept)
            KeptTakes::discard(*recognition->kept);
        // A take of 6000 samples (0.375 s) gets the hint to speak longer, one of 24000 samples
        // (1.5 s) the hint to speak louder.
        const std::string hint = recognition->sampleCount < kShortTake
            ? translate("DictationCycle", "Juda qisqa \u2014 kamida 1 soniya gapiring")
            : translate("DictationCycle", "Ovoz aniqlanmadi \u2014 balandroq gapiring");
        showCard(kWarning + hint, false);
        hideLater(kEmptyHide);
    } else {
        // Filled before any typing is tried, so that the paste hint holds true if the insertion
        // fails.
        Clipboard& clipboard = installed<Clipboard>();
        clipboard.clear();
        clipboard.setText(text);
        // False for a take tried again from its kept file: its text goes to the clipboard and the
        // history but is not typed into a window.
        if (recognition->typed) {
            // The panel steps aside first: a compositor that gives every
            // window it maps the keyboard (mutter, Talqo's windows native on
            // Wayland) has given it the panel, and the keys would land there.
            m_overlay.hide();
            insertTake(*recognition, text, made.newLines);
        } else {
            deliver(*recognition, text, false);
            showCard(pasteHint(), false);
            hideLater(kNotInsertedHide);
        }
    }
    scheduleIdleUnload();
}

// How the take ends depends on the window: a terminal would run each line
// break as a command, and a space there is no separator between takes.
void DictationCycle::insertTake(const Recognition& recognition, const std::string& text, bool newLines)
{
    const SelfToken<DictationCycle>::Weak self = m_self.weak();
    // Holds its own copies of the recognition and the text, since the window class and the end of
    // the insertion may come after this call has returned.
    const auto insert = [self, recognition, text](bool terminal) {
        const TakeEnding::Ending ending = TakeEnding::forWindow(text, terminal, Prefs::spaceAfterText());
        if (ending.droppedNewLines)
            TovraLog::write("yangi qatorlar tashlandi: oyna terminal");
        Inserter::insert(ending.text, [self, recognition, text, dropped = ending.droppedNewLines](bool inserted) {
            if (DictationCycle* cycle = self.get()) {
                cycle->deliver(recognition, text, inserted);
                cycle->insertionEnded(inserted, dropped);
            }
        });
    };
    // The window's class matters only for line breaks and the space after the text; with neither,
    // it is not asked for.
    if (!newLines && !Prefs::spaceAfterText()) {
        insert(false);
        return;
    }
    installed<SyntheticInput>().focusedWindowClass([insert](std::optional<WindowClass> window) {
        // A window whose class is unknown is treated as no terminal.
        insert(window && Deliveries::isTerminal(*window, Prefs::userTerminalClasses()));
    });
}

// The text is on the clipboard and, when inserted, in the window: the
// history takes it over from the kept audio.
void DictationCycle::deliver(const Recognition& recognition, const std::string& text, bool inserted)
{
    const auto now
        = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch());
    // The history names the kept audio, which goes only after the history
    // has the text: a kill between the two leaves both, and the next start
    // drops the audio instead of recognising it into the history again.
    const std::string keptAs = recognition.kept ? recognition.kept->filename().string() : std::string();
    // The result is an error message; empty means the entry was written.
    const std::string failure = TakeHistory::add(
        { now.count(), milliseconds(recognition.sampleCount), Prefs::script(), inserted, text, keptAs });
    if (!failure.empty())
        TovraLog::write("tarix: yozilmadi: " + failure);
    if (recognition.kept)
        KeptTakes::discard(*recognition.kept);
}

void DictationCycle::insertionEnded(bool inserted, bool droppedNewLines)
{
    // The panel went before the keys; a card shown since is a later take's.
    if (inserted) {
        // Not shown during a new recording, whose card it would replace.
        if (droppedNewLines && !m_recorder.isRecording()) {
            showCard(newLinesLeftOut(), false);
            hideLater(kNewLinesLeftOutHide);
        }
        return;
    }
    // A desktop that asks (a portal) has just asked during the take; asking
    // again at once would answer a refusal with the same question.
    if (!installed<InputTrust>().canPrompt())
        installed<InputTrust>().isTrustedWithPrompt();
    showCard(pasteHint(), false);
    hideLater(kNotInsertedHide);
}

// Gives up one thing per call: the running recording if there is one, otherwise the recognitions
// under way. Cancelling a recording leaves earlier takes to finish.
void DictationCycle::cancel()
{
    // The key may still be down in push-to-talk; its release must not act on the cancelled take.
    m_pressedAt.reset();
    if (m_recorder.isRecording()) {
        const std::vector<float> discarded = m_recorder.stop();
        TovraLog::write("bekor qilindi: yozuv tashlandi (" + seconds(discarded.size()) + "s)");
        if (m_pauseTimer) {
            installed<MainLoop>().cancel(*m_pauseTimer);
            m_pauseTimer.reset();
        }
        if (const std::optional<LiveId> live = std::exchange(m_recording, std::nullopt)) {
            // A stretch being recognised stops, unless an earlier take's
            // recognition shares the queue: then its answer finds nobody.
            if (m_live.at(*live).looking && m_recognitions.empty())
                m_recognizer.abandonTakes();
            m_live.erase(*live);
        }
    } else if (!m_recognitions.empty()) {
        // Only the takes: file transcription shares the recognizer. Answers
        // already on their way find nobody and are dropped.
        m_recognizer.abandonTakes();
        for (const auto& [id, recognition] : m_recognitions) {
            if (!recognition.kept)
                continue;
            // A fresh take is dropped for good, audio included. One that came from retry() goes
            // back to m_waiting, so cancelling does not lose it.
            if (recognition.typed)
                KeptTakes::discard(*recognition.kept);
            else
                m_waiting.push_back(*recognition.kept);
        }
        TovraLog::write("bekor qilindi: " + std::to_string(m_recognitions.size()) + " ta tanish to'xtatildi");
        m_recognitions.clear();
        // Stopped takes still waiting for a stretch have just lost their recognition, so their
        // live entries go too.
        std::erase_if(m_live, [](const auto& entry) { return entry.second.stoppedAs.has_value(); });
    } else {
        // Nothing was under way, so no card appears and a card already up stays.
        return;
    }
    showCard(translate("DictationCycle", "Bekor qilindi"), false);
    hideLater(kCancelledHide);
    changed();
}

void DictationCycle::retry()
{
    if (!ModelStore::isReady()) {
        m_showModelDownload();
        return;
    }
    std::vector<std::filesystem::path> waiting;
    // The list is emptied before the loop: a take that fails again is added to m_waiting, which
    // must not be the list being walked.
    waiting.swap(m_waiting);
    changed();
    for (const std::filesystem::path& kept : waiting) {
        std::optional<std::vector<float>> samples = KeptTakes::read(kept);
        if (!samples)
            continue;
        TovraLog::write("qayta tanish: " + kept.filename().string());
        const std::size_t count = samples->size();
        // Passes the existing file on as the kept audio, so a success discards it and another
        // failure puts it back in the list.
        recognise(std::move(*samples), Recognition { kept, count, false, {} });
    }
}

// Sorts the audio files left from earlier: those whose text the history already has are discarded,
// the others wait for retry(). Nothing is recognised here; the card only tells how many there are.
void DictationCycle::recoverKeptTakes()
{
    // Names of kept files that deliver() wrote into history entries; an entry without one names no
    // audio.
    std::set<std::string> delivered;
    for (const HistoryEntry& entry : TakeHistory::load()) {
        if (!entry.keptAs.empty())
            delivered.insert(entry.keptAs);
    }
    m_waiting.clear();
    for (std::filesystem::path& kept : KeptTakes::sweep()) {
        if (delivered.contains(kept.filename().string())) {
            TovraLog::write("yozuv matni tarixda bor, o'chirildi: " + kept.filename().string());
            KeptTakes::discard(kept);
        } else {
            m_waiting.push_back(std::move(kept));
        }
    }
    if (m_waiting.empty())
        return;
    const std::string count = std::to_string(m_waiting.size());
    TovraLog::write(count + " ta tanilmagan yozuv topildi");
    const int waiting = static_cast<int>(m_waiting.size());
    // The count goes in as a number for %n, which lets the translation choose its plural form.
    showCard(withRetryHint(translate("DictationCycle", "%n ta tanilmagan yozuv bor", nullptr, waiting)), false);
    hideLater(kRecoveredHide);
    changed();
}

void DictationCycle::copy(const std::string& text)
{
    Clipboard& clipboard = installed<Clipboard>();
    clipboard.clear();
    clipboard.setText(text);
    showCard(translate("DictationCycle", "Nusxalandi"), false);
    hideLater(kCopiedHide);
}

// A stopped take still waiting for a stretch counts as well, since stop() has already registered
// its recognition.
bool DictationCycle::isBusy() const
{
    return m_recorder.isRecording() || !m_recognitions.empty();
}

void DictationCycle::changed()
{
    // The listener is optional, and calling an empty std::function throws.
    if (m_onChange)
        m_onChange();
}

// Starts the quiet spell afresh: a pending unload is replaced, so the model goes kIdleUnload after
// the last call, not the first.
void DictationCycle::scheduleIdleUnload()
{
    MainLoop& loop = installed<MainLoop>();
    if (m_idleTimer)
        loop.cancel(*m_idleTimer);
    const SelfToken<DictationCycle>::Weak self = m_self.weak();
    m_idleTimer = loop.postAfter(kIdleUnload, [self] {
        if (DictationCycle* cycle = self.get()) {
            // The timer has fired, so its id is dropped; recognitionFailed() reads a set
            // m_idleTimer as an unload still to come.
            cycle->m_idleTimer.reset();
            // A take being recorded has its model loaded, and its stretches
            // use it: the unload waits for another quiet spell.
            if (cycle->m_recording)
                cycle->scheduleIdleUnload();
            else
                cycle->m_recognizer.unload();
        }
    });
}

// A card replaces the one on screen, and with it that card's hide: a take
// started while a warning is up keeps its recording card.
void DictationCycle::showCard(const std::string& text, bool recording)
{
    // This also fixes the order for callers: showCard() first, then hideLater(), as the other way
    // round would cancel the new hide and leave the card up.
    if (m_hideTimer) {
        installed<MainLoop>().cancel(*m_hideTimer);
        m_hideTimer.reset();
    }
    m_overlay.show(text, recording);
}

// At most one hide is pending: a second call replaces the first and its delay.
void DictationCycle::hideLater(std::chrono::milliseconds delay)
{
    MainLoop& loop = installed<MainLoop>();
    if (m_hideTimer)
        loop.cancel(*m_hideTimer);
    const SelfToken<DictationCycle>::Weak self = m_self.weak();
    m_hideTimer = loop.postAfter(delay, [self] {
        if (DictationCycle* cycle = self.get()) {
            cycle->m_hideTimer.reset();
            cycle->m_overlay.hide();
        }
    });
}

} // namespace talqo
