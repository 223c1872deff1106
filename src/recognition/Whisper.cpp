/*
 * Turns recorded samples into text by running the bridge's calls as jobs on one serial queue and
 * posting the results to the main loop. A request is stamped with the current epochs when
 * submitted. Its job then finds the speech, loads the model if needed, recognises and posts an
 * answer, checking the epochs between these steps so that abandoned work ends without one. The
 * model, device and detector state is used only by jobs on the queue and so has no lock, while the
 * pending map and the last device's name have a mutex each. A GPU that fails to start, load or
 * recognise is replaced by the processor, and is remembered as broken only when the evidence
 * points to it.
 */
#include "recognition/Whisper.h"

#include "core/TovraLog.h"
#include "core/Translate.h"
#include "model/ModelStore.h"
#include "platform/AppPaths.h"
#include "platform/Installed.h"
#include "platform/MainLoop.h"
#include "platform/ProcessorCount.h"
#include "platform/SystemLog.h"
#include "recognition/BridgeArguments.h"
#include "recognition/GarbledText.h"
#include "recognition/PrefsDevice.h"
#include "recognition/PrefsSpeechDetection.h"
#include "recognition/RecognitionDevices.h"
#include "recognition/RecognizedText.h"
#include "recognition/SpeechTrim.h"
#include "recognition/StretchCut.h"
#include "recognition/TakeWindow.h"
#include "recognition/TovraBridge.h"
#include "words/PersonalDictionary.h"
#include "words/PromptFit.h"
#include "words/WordFiles.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <future>
#include <map>
#include <memory>
#include <thread>

namespace talqo {
namespace {

constexpr const char* kNoModelLog = "[tovra] XATO: model fayli topilmadi (bundle/uy)";
constexpr auto kQuitWait = std::chrono::seconds(1);
constexpr const char* kVadModel = "ggml-silero-v6.2.0.bin";
// A new model is tried on a second of sound before it is offered.
constexpr std::size_t kTrialSamples = 16000;

// Lets a unique_ptr own a string from the bridge, which must go back through tovra_free_str and
// not through delete.
struct BridgeTextFree {
    void operator()(char* text) const { tovra_free_str(text); }
};

// One recognition as the bridge's callbacks see it.
struct Running {
    std::function<bool()> wanted;
    std::function<void(std::int32_t)> report;
    // Starts below 0 so that a first report of 0 percent counts as a rise and is passed on.
    std::int32_t lastPercent = -1;
};

// The bridge's abort callback: true, which stops the recognition, as soon as the request is no
// longer wanted. data must point to a Running that outlives the bridge call.
bool abandoned(void* data)
{
    return !static_cast<const Running*>(data)->wanted();
}

void progressed(std::int32_t percent, void* data)
{
    auto* running = static_cast<Running*>(data);
    // A recognition done again on the processor starts over: its share rises past the first's before it shows.
    if (percent <= running->lastPercent || abandoned(data))
        return;
    // Only a rise gets here: 40, 40, 41 makes two reports. After a first run that reached 60, a
    // second run is silent until 61.
    running->lastPercent = percent;
    running->report(percent);
}

void logDetection(const SpeechDetection& found, std::size_t samples, std::chrono::steady_clock::duration took)
{
    char line[128];
    std::snprintf(line, sizeof line, "vad: %zu segment(s) in %.1fs, peak=%.2f, %lld ms", found.segments.size(),
        static_cast<double>(samples) / 16000.0, static_cast<double>(found.peakProbability),
        static_cast<long long>(std::chrono::duration_cast<std::chrono::milliseconds>(took).count()));
    TovraLog::write(line);
}

// Leaves engineIndex unset, which is how the rest of this code tells the processor from a GPU.
DeviceChoice processorDevice()
{
    DeviceChoice choice;
    choice.label = "CPU";
    return choice;
}

void logAbandoned(std::size_t samples)
{
    char line[96];
    std::snprintf(line, sizeof line, "whisper: aborted at quit, %zu samples (%.1fs)", samples,
        static_cast<double>(samples) / 16000.0);
    TovraLog::write(line);
}

// The dictionary as the loaded model's prompt: its most recent entries within the model's limit.
std::string dictionaryPrompt(const std::vector<std::string>& entries)
{
    // Files carry no dictionary, so they return here without recording a fit and leave the last
    // take's record as it was.
    if (entries.empty())
        return {};
    // The limit and the token counts come from the loaded model's vocabulary and are -1 without
    // one, so this must run after load() has succeeded.
    const std::int32_t limit = tovra_prompt_token_limit();
    const PersonalDictionary::Prompt prompt = PersonalDictionary::prompt(
        entries, [](std::string_view text) { return tovra_count_tokens(std::string(text).c_str()); }, limit);
    PromptFit::record({ prompt.kept, prompt.total });
    if (prompt.kept < prompt.total)
        TovraLog::write("lug'at: " + std::to_string(prompt.total) + " ta yozuvdan oxirgi " + std::to_string(prompt.kept)
            + " tasi modelga berildi (so'rov " + std::to_string(limit) + " tokendan oshmaydi)");
    return prompt.text;
}

} // namespace

Whisper& Whisper::shared()
{
    // The pointer is static but the object is never deleted, so its queue is not torn down among
    // the other statics at exit.
    static Whisper* const instance = new Whisper;
    return *instance;
}

Whisper::~Whisper()
{
    {
        // With the epoch raised first, jobs still queued find themselves out of date and return
        // early, and the release queued behind them comes soon.
        std::lock_guard lock(m_pendingMutex);
        ++m_epochs->all;
    }
    m_queue.async([this] { release(); });
}

void Whisper::transcribe(std::vector<float> samples, Handler done, Handler fail, Progress progress)
{
    // The empty noSpeech makes this a file's request: the take epoch of 0 is then never compared,
    // and abandonTakes() does not touch it. The detection setting and the model path are read now,
    // so a later change affects only later requests.
    submit(std::move(samples),
        Request { std::move(done), std::move(fail), std::move(progress), {}, Prefs::speechDetection(),
            ModelStore::existingPath(), 0, {}, {}, {} });
}

void Whisper::transcribeTake(
    std::vector<float> samples, Handler done, NoSpeech noSpeech, Handler fail, std::string prompt)
{
    submit(std::move(samples),
        Request { std::move(done), std::move(fail), {}, std::move(noSpeech), Prefs::speechDetection(),
            ModelStore::existingPath(), m_epochs->takes.load(), WordFiles::dictionary(), std::move(prompt), {} });
}

void Whisper::transcribeStretch(
    std::vector<float> samples, std::string prompt, std::function<void(Stretch)> done, Handler fail)
{
    // noSpeech marks the request as a take's, for abandonTakes(); it never runs.
    submit(std::move(samples),
        Request { {}, std::move(fail), {}, [](float) {}, Prefs::speechDetection(), ModelStore::existingPath(),
            m_epochs->takes.load(), WordFiles::dictionary(), std::move(prompt), std::move(done) });
}

// The epoch is read and the entry added under the lock that releaseNow() holds to raise the one
// and empty the other. A request is therefore either in the map it takes away, with the old epoch,
// or wholly after it with the new one.
void Whisper::submit(std::vector<float> samples, Request request)
{
    std::uint64_t epoch = 0;
    std::uint64_t id = 0;
    {
        std::lock_guard lock(m_pendingMutex);
        epoch = m_epochs->all.load();
        id = ++m_lastId;
        m_pending.emplace(id, samples.size());
    }
    m_queue.async([this, epoch, id, samples = std::move(samples), request = std::move(request)] {
        recognize(samples, epoch, request);
        std::lock_guard lock(m_pendingMutex);
        // The entry goes only once recognize() has returned, so isRecognising() can still be true
        // while the answer's handler runs. After releaseNow() has emptied the map this erases
        // nothing.
        m_pending.erase(id);
    });
}

// The trial gets no abort callback, so once begun it runs to its end. The epoch is checked before
// it starts and again on the main loop before a handler is called.
void Whisper::tryModel(std::string path, TrialDone done, Handler fail)
{
    const std::uint64_t epoch = m_epochs->all.load();
    m_queue.async([this, epoch, path = std::move(path), done = std::move(done), fail = std::move(fail)] {
        if (!current(epoch))
            return;
        // A quiet tone: the trial asks only that the model loads and runs.
        std::vector<float> tone(kTrialSamples);
        // 16000 samples at 16 kHz are one second, here 440 full waves with a peak of 0.05 of full
        // scale.
        for (std::size_t i = 0; i < tone.size(); ++i)
            tone[i] = 0.05f * std::sin(2.0f * 3.14159265f * 440.0f * static_cast<float>(i) / 16000.0f);
        const std::int32_t threads
            = recognitionThreadCount(std::thread::hardware_concurrency(), installed<ProcessorCount>().usable());
        double seconds = 0;
        const std::unique_ptr<char, BridgeTextFree> raw(
            tovra_try_model(path.c_str(), tone.data(), static_cast<std::int32_t>(tone.size()), threads, &seconds));
        if (!raw) {
            TovraLog::write("whisper: yangi model sinovi o'tmadi — " + path);
            // Only fail is set. With noSpeech empty, answer() checks the main epoch alone, so
            // abandonTakes() does not silence a trial.
            Request request;
            request.fail = fail;
            answer(epoch, request, fail,
                translate("Whisper", "Yangi model whisper.cpp'da ishlamadi: uni yuklab yoki tanib bo'lmadi."));
            return;
        }
        char took[32];
        std::snprintf(took, sizeof took, "%.2f", seconds);
        TovraLog::write("whisper: yangi model sinovi o'tdi (" + std::string(took) + " s) — " + path);
        // The text is made here on the queue, while the closure is built, because raw frees the
        // bridge's string when this job ends.
        installed<MainLoop>().post([this, epoch, done, seconds, text = recognizedText(raw.get())] {
            if (current(epoch))
                done(text, seconds);
        });
    });
}

void Whisper::unload()
{
    m_queue.async([this] { release(); });
}

void Whisper::prepare()
{
    // The message load() returns is dropped on purpose, since no request is waiting for it.
    m_queue.async([this, model = ModelStore::existingPath()] { load(model); });
}

void Whisper::abandonTakes()
{
    // A take submitted at generation 3 stops matching once this makes it 4: a running one sees
    // that at its next abort poll, a queued one when its job starts.
    ++m_epochs->takes;
    TovraLog::write("whisper: yozuvlarni tanish to'xtatildi");
}

void Whisper::releaseNow()
{
    // Logged here, on the main thread: the abandoned work touches no service
    // of the process, which may be gone by the time it stops.
    std::map<std::uint64_t, std::size_t> abandoned;
    {
        // Emptying the map in the same step makes isRecognising() false at once, even while the
        // aborted recognition is still winding down.
        std::lock_guard lock(m_pendingMutex);
        ++m_epochs->all;
        abandoned.swap(m_pending);
    }
    for (const auto& [id, samples] : abandoned)
        logAbandoned(samples);
    // whisper.cpp polls the abort only between its graphs: a window being
    // encoded runs to its end, seconds on a large model. Quitting does not
    // wait for that; the release then follows when the recognition stops.
    auto released = std::make_shared<std::promise<void>>();
    // The job shares ownership of the promise because it may set it after this function has
    // stopped waiting and returned. A future taken from a promise does not block when destroyed,
    // so the time limit holds.
    std::future<void> done = released->get_future();
    m_queue.async([this, released] {
        release();
        released->set_value();
    });
    done.wait_for(kQuitWait);
}

std::string Whisper::lastDevice() const
{
    std::lock_guard lock(m_lastDeviceMutex);
    return m_lastDevice;
}

bool Whisper::isRecognising()
{
    std::lock_guard lock(m_pendingMutex);
    return !m_pending.empty();
}

void Whisper::recognize(const std::vector<float>& all, std::uint64_t epoch, const Request& request)
{
    const Handler& done = request.done;
    const Handler& fail = request.fail;
    if (!wanted(epoch, request))
        return;
    // The bridge counts samples in an int32_t: 2,147,483,647 of them at 16 kHz last about 37.3
    // hours, hence the 37 hours in the message.
    if (!bridgeSampleCount(all.size())) {
        answer(epoch, request, fail,
            translate("Whisper", "Audio juda uzun: 37 soatdan uzun yozuvni matnga o'girib bo'lmaydi"));
        return;
    }
    if (request.stretchDone) {
        recognizeStretch(all, epoch, request);
        return;
    }
    // Only the speech goes on to recognition, so whisper.cpp cannot invent
    // text for noise; without a detector the whole audio does.
    std::vector<float> speech;
    // No result and an empty result differ. Without one (detection off, unavailable or failed) the
    // whole audio is recognised; with one that has no segments the request ends here, before the
    // model is loaded.
    const std::optional<SpeechDetection> found = request.detectSpeech ? detectSpeech(all) : std::nullopt;
    if (found && found->segments.empty()) {
        if (!wanted(epoch, request))
            return;
        if (request.noSpeech) {
            const NoSpeech noSpeech = request.noSpeech;
            const float peak = found->peakProbability;
            const std::uint64_t takeEpoch = request.takeEpoch;
            // answer() carries only text, so the peak is posted separately, under the same check
            // at delivery.
            installed<MainLoop>().post([epochs = m_epochs, epoch, takeEpoch, noSpeech, peak] {
                if (epochs->wanted(epoch, true, takeEpoch))
                    noSpeech(peak);
            });
        } else {
            answer(epoch, request, done, std::string());
        }
        return;
    }
    if (found)
        speech = request.noSpeech ? trimToSpeech(all, found->segments) : speechStretches(all, found->segments);
    const std::vector<float>& samples = found ? speech : all;
    // Loading can take long enough for the request to be abandoned, so it is checked again before
    // recognition starts. When loading fails, loadIfNeeded() has already posted the message.
    if (!loadIfNeeded(epoch, request) || !wanted(epoch, request))
        return;
    // No value means abandoned, and nobody is answered. A failed recognition comes back as an
    // empty text and still goes to done; fail is kept for audio that is too long and a model that
    // does not load.
    std::optional<std::string> text = recogniseSpeech(samples, epoch, request, static_cast<bool>(request.noSpeech));
    if (text)
        answer(epoch, request, done, std::move(*text));
}

void Whisper::recognizeStretch(const std::vector<float>& all, std::uint64_t epoch, const Request& request)
{
    const std::optional<SpeechDetection> found = request.detectSpeech ? detectSpeech(all) : std::nullopt;
    // With end at 0 the model is neither loaded nor run, and done still gets a stretch with no
    // text, so the caller knows the attempt is over.
    const std::size_t end = found ? finishedStretchEnd(found->segments, all.size()) : 0;
    std::string text;
    if (end > 0) {
        std::vector<SpeechSegment> before;
        // Only segments that lie wholly before the cut are kept: with ends at 1.2, 3.0 and 5.0
        // seconds and a cut at 3.5, the first two. The trim then works on the samples up to the
        // cut, so later speech cannot leak into this text.
        for (const SpeechSegment& segment : found->segments) {
            if (segment.end <= end)
                before.push_back(segment);
        }
        const std::vector<float> speech = trimToSpeech(std::span<const float>(all).first(end), before);
        if (!loadIfNeeded(epoch, request) || !wanted(epoch, request))
            return;
        std::optional<std::string> recognised = recogniseSpeech(speech, epoch, request, true);
        if (!recognised)
            return;
        text = std::move(*recognised);
    }
    const std::function<void(Stretch)> done = request.stretchDone;
    const std::uint64_t takeEpoch = request.takeEpoch;
    installed<MainLoop>().post([epochs = m_epochs, epoch, takeEpoch, done, stretch = Stretch { end, std::move(text) }] {
        if (epochs->wanted(epoch, true, takeEpoch))
            done(stretch);
    });
}

std::optional<std::string> Whisper::recogniseSpeech(
    const std::vector<float>& samples, std::uint64_t epoch, const Request& request, bool sized)
{
    const Progress& progress = request.progress;
    // This lives on the stack and refers to request, which is enough because the bridge calls back
    // only while a call below is running. The progress posted to the main loop may run later, so
    // it holds copies and the shared epochs instead of this.
    Running running { [this, epoch, &request] { return wanted(epoch, request); },
        [epochs = m_epochs, epoch, progress](std::int32_t percent) {
            installed<MainLoop>().post([epochs, epoch, progress, percent] {
                if (epochs->current(epoch))
                    progress(percent / 100.0);
            });
        } };
    // The dictionary first, then the take's words so far: where the two are
    // longer than the model takes, whisper.cpp keeps the last tokens.
    std::string prompt = dictionaryPrompt(request.dictionary);
    if (!request.prompt.empty())
        prompt += (prompt.empty() ? "" : " ") + request.prompt;
    tovra_transcribe_params params = tovra_transcribe_default_params();
    // Points into the local string, which must stay unchanged until the last run below, since the
    // repeated runs use the same params.
    params.prompt = prompt.empty() ? nullptr : prompt.c_str();
    params.threads = recognitionThreadCount(std::thread::hardware_concurrency(), installed<ProcessorCount>().usable());
    if (progress) {
        params.progress = progressed;
        params.progress_user_data = &running;
    }
    params.abort = abandoned;
    params.abort_user_data = &running;
    std::int32_t tokens = 0;
    // Each run writes its count through this pointer, the one on the processor too, so the
    // plausibility check below sees the count of the latest run.
    params.tokens = &tokens;
    params.audio_ctx = sized ? TakeWindow::positionsFor(samples.size()) : 0;
    if (params.audio_ctx > 0) {
        char line[96];
        std::snprintf(line, sizeof line, "whisper: oyna %d pozitsiya (%.1fs)", params.audio_ctx,
            static_cast<double>(samples.size()) / 16000.0);
        TovraLog::write(line);
    }
    const auto count = bridgeSampleCount(samples.size());
    std::unique_ptr<char, BridgeTextFree> raw(tovra_transcribe_with(samples.data(), *count, params));
    // This must come before the null check: an aborted run gives null as well and would otherwise
    // pass for a GPU failure, causing a needless second run.
    if (!wanted(epoch, request))
        return std::nullopt;
    // What a GPU failed or garbled is recognised again on the processor;
    // only when the processor then gives words is the GPU to blame.
    if (m_device.engineIndex && (!raw || isGarbledText(raw.get()))) {
        const std::string why = raw ? "ma'nosiz matn berdi" : "tanishda xato berdi";
        // Kept because recognizeOnProcessor() overwrites m_device, while dropDevice() reads the
        // GPU's key from it; hence it is put back just before that call.
        const DeviceChoice gpu = m_device;
        raw.reset(recognizeOnProcessor(samples.data(), *count, params));
        if (!wanted(epoch, request))
            return std::nullopt;
        if (raw && !isGarbledText(raw.get())) {
            m_device = gpu;
            dropDevice(why);
        } else {
            // The GPU is not marked as broken here, yet a model that did load on the processor
            // stays there until the next load chooses a device again.
            TovraLog::write("gpu: " + gpu.label + " " + why + ", lekin CPU ham shunday: GPU aybdor emas");
        }
    }
    {
        // Set after the fallback, so the name is that of the device the model is on now. The lock
        // is for lastDevice(), which other threads may call.
        std::lock_guard lock(m_lastDeviceMutex);
        m_lastDevice = m_device.label;
    }
    // A failed recognition gives an empty text.
    std::string text = raw ? recognizedText(raw.get()) : std::string();
    // Only a run with a sized window is doubted, and the answer from the whole window is taken as
    // it comes, so this repeats at most once.
    if (params.audio_ctx > 0 && raw && TakeWindow::implausible(text, tokens, samples.size())) {
        char line[160];
        std::snprintf(line, sizeof line,
            "whisper: %d-pozitsiyali oyna javobi shubhali (%d token, %.1fs) — butun oyna bilan qayta tanilmoqda",
            params.audio_ctx, tokens, static_cast<double>(samples.size()) / 16000.0);
        TovraLog::write(line);
        params.audio_ctx = 0;
        raw.reset(tovra_transcribe_with(samples.data(), *count, params));
        if (!wanted(epoch, request))
            return std::nullopt;
        text = raw ? recognizedText(raw.get()) : std::string();
    }
    return text;
}

// Opens the detector on first use and keeps it for later requests. After a failed opening each
// request gets no result, until release() clears the flag and the next one tries again.
std::optional<SpeechDetection> Whisper::detectSpeech(const std::vector<float>& samples)
{
    if (!m_detector && !m_detectorUnavailable) {
        const auto path = installed<AppPaths>().resourcePath(kVadModel);
        auto opened = path ? SpeechDetector::open(*path) : SpeechDetector::Opened { nullptr, "speech model not found" };
        m_detector = std::move(opened.detector);
        if (!m_detector) {
            m_detectorUnavailable = true;
            TovraLog::write("vad XATO: " + opened.error + " — faqat ovoz balandligi tekshiriladi");
        }
    }
    if (!m_detector)
        return std::nullopt;
    const auto started = std::chrono::steady_clock::now();
    auto found = m_detector->detect(samples);
    if (found)
        logDetection(*found, samples.size(), std::chrono::steady_clock::now() - started);
    return found;
}

// The request belongs to a job that may have ended before the main loop gets to this, so
// everything needed is copied. The epochs are compared at delivery, on the thread that calls
// abandonTakes() and releaseNow(), so no handler can slip through after either has returned.
void Whisper::answer(std::uint64_t epoch, const Request& request, const Handler& handler, std::string text) const
{
    const bool take = static_cast<bool>(request.noSpeech);
    const std::uint64_t takeEpoch = request.takeEpoch;
    installed<MainLoop>().post([epochs = m_epochs, epoch, take, takeEpoch, handler, text = std::move(text)] {
        if (epochs->wanted(epoch, take, takeEpoch))
            handler(text);
    });
}

bool Whisper::loadIfNeeded(std::uint64_t epoch, const Request& request)
{
    std::optional<std::string> failure = load(request.model);
    if (failure)
        answer(epoch, request, request.fail, std::move(*failure));
    return !failure;
}

std::optional<std::string> Whisper::load(const std::optional<std::string>& path)
{
    const DevicePreference preference = Prefs::recognitionDevice();
    // Comparing the preference as well makes a changed device setting reload the same file.
    if (m_loaded && path == m_loadedPath && preference == m_loadedPreference)
        return std::nullopt;
    if (m_loaded && path) {
        if (*path != m_loadedPath)
            installed<SystemLog>().write("[tovra] model almashtirildi: " + m_loadedPath + " → " + *path);
        else
            installed<SystemLog>().write("[tovra] tanish qurilmasi almashtirildi");
        // tovra_load() returns success without looking at the path while a model is loaded, so the
        // old one has to go first.
        tovra_unload();
        m_loaded = false;
    }
    // Still loaded here means the request named no file: the model already in memory goes on
    // serving.
    if (m_loaded)
        return std::nullopt;
    if (!path) {
        installed<SystemLog>().write(kNoModelLog);
        return translate("Whisper", "Model fayli topilmadi");
    }
    // The device must be set before tovra_load(), as the choice counts only for the next load.
    chooseDevice();
    std::int32_t code = tovra_load(path->c_str());
    // A model the GPU cannot take is loaded on the processor; only when that
    // works is the GPU to blame.
    if (code != 0 && m_device.engineIndex) {
        const DeviceChoice gpu = m_device;
        m_device = processorDevice();
        tovra_use_device(-1);
        code = tovra_load(path->c_str());
        if (code == 0) {
            // dropDevice() records the device in m_device, so the GPU is put back for it. It then
            // leaves the processor there, which is what the log line below names.
            m_device = gpu;
            dropDevice("modelni yuklay olmadi");
        }
    }
    installed<SystemLog>().write(
        "[tovra] tovra_load(" + *path + ") = " + std::to_string(code) + ", qurilma: " + m_device.label);
    if (code != 0)
        return withValues(translate("Whisper", "Model yuklanmadi (kod %1)"), { std::to_string(code) });
    m_loaded = true;
    m_loadedPath = *path;
    // The preference read at the start is stored, not the present one: if the setting changed
    // while the model was loading, the next request notices and reloads.
    m_loadedPreference = preference;
    return std::nullopt;
}

// Each GPU that does not start is added to m_dropped before the next choice. The loop ends only
// because currentDeviceChoice() is given that list and must not offer those keys again.
void Whisper::chooseDevice()
{
    m_device = currentDeviceChoice(m_dropped);
    while (m_device.engineIndex && tovra_check_device(*m_device.engineIndex) != 0) {
        dropDevice("ishga tushmadi");
        m_device = currentDeviceChoice(m_dropped);
    }
    tovra_use_device(m_device.engineIndex.value_or(-1));
}

// Expects the failed GPU in m_device and reads its key before replacing it. It does not move a
// loaded model: callers either have it on the processor already or have not loaded one yet.
void Whisper::dropDevice(const std::string& why)
{
    Prefs::addBrokenDevice(m_device.key);
    m_dropped.push_back(m_device.key);
    TovraLog::write("gpu: " + m_device.key + " " + why + " — bu drayver bilan endi ishlatilmaydi, tanish CPU'da");
    m_device = processorDevice();
    tovra_use_device(-1);
}

// The unload comes first because tovra_load() would otherwise keep the model on the GPU and report
// success. The caller owns the string returned. When the processor cannot load the file, m_loaded
// becomes false, so the next request starts with a fresh load.
char* Whisper::recognizeOnProcessor(const float* samples, std::int32_t count, const tovra_transcribe_params& params)
{
    tovra_unload();
    m_device = processorDevice();
    tovra_use_device(-1);
    if (tovra_load(m_loadedPath.c_str()) != 0) {
        m_loaded = false;
        return nullptr;
    }
    return tovra_transcribe_with(samples, count, params);
}

void Whisper::release()
{
    // Done even when no model is loaded, because detection runs before loading and may have opened
    // the detector alone.
    m_detector.reset();
    m_detectorUnavailable = false;
    if (!m_loaded)
        return;
    tovra_unload();
    // m_loadedPath and m_loadedPreference keep their old values, which load() ignores while this
    // is false.
    m_loaded = false;
}

} // namespace talqo
