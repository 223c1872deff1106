// The wait after the stop press, side by side in one run on generated models
// of whisper "small" and "large-v3-turbo" widths and depths:
//  - a 5 s take encoded in the window sized to it against the whole window
//    (the bridge alone, from the take's samples to its text);
//  - a 60 s take with a 1 s pause every 6 s, through the dictation cycle and
//    the recognizer with the real speech detector, fed as fast as it is
//    spoken, with stretches recognised during the pauses against without.
// --tiny runs a small-width model with the whole window and a 12 s take,
// for the bench label.
//   bench_latency [repeats] [--tiny]
#include "CycleBenchPorts.h"
#include "TinyModel.h"
#include "WhisperBench.h"
#include "app/logic/DictationCycle.h"
#include "audio/Recorder.h"
#include "platform/fake/RecordingOverlay.h"
#include "recognition/BridgeArguments.h"
#include "recognition/PrefsSpeechDetection.h"
#include "recognition/SamplePreparation.h"
#include "recognition/TakeWindow.h"
#include "recognition/TovraBridge.h"
#include "recognition/Whisper.h"
#include "recognition/WhisperRecognizer.h"

#include <whisper.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include <unistd.h>

namespace {

using namespace talqo;
using namespace talqo::bench;

constexpr std::size_t kRate = 16000;

// count samples of the speech, over and over from where the last piece ended.
std::vector<float> speechPiece(const std::vector<float>& speech, std::size_t& at, std::size_t count)
{
    std::vector<float> out;
    while (out.size() < count) {
        const std::size_t take = std::min(count - out.size(), speech.size() - at);
        out.insert(out.end(), speech.begin() + static_cast<std::ptrdiff_t>(at),
            speech.begin() + static_cast<std::ptrdiff_t>(at + take));
        at = (at + take) % speech.size();
    }
    return out;
}

// pieces of speech seconds long, each followed by a pause seconds long.
std::vector<float> withPauses(const std::vector<float>& speech, int pieces, double speaking, double pause)
{
    std::vector<float> out;
    std::size_t at = 0;
    for (int i = 0; i < pieces; ++i) {
        const auto piece = speechPiece(speech, at, static_cast<std::size_t>(speaking * kRate));
        out.insert(out.end(), piece.begin(), piece.end());
        out.insert(out.end(), static_cast<std::size_t>(pause * kRate), 0.0f);
    }
    return out;
}

struct TextFree {
    void operator()(char* text) const { tovra_free_str(text); }
};

// The recognizer as it was before pauses were used: no stretch is ever found.
class WithoutPauses final : public Recognizer {
public:
    explicit WithoutPauses(Recognizer& inner)
        : m_inner(inner)
    {
    }
    void transcribe(std::vector<float> samples, Handler done, NoSpeech noSpeech, Handler fail) override
    {
        m_inner.transcribe(std::move(samples), std::move(done), std::move(noSpeech), std::move(fail));
    }
    void transcribeFile(std::vector<float> samples, Handler done, Handler fail, Progress progress) override
    {
        m_inner.transcribeFile(std::move(samples), std::move(done), std::move(fail), std::move(progress));
    }
    void tryModel(std::string path, TrialDone done, Handler fail) override
    {
        m_inner.tryModel(std::move(path), std::move(done), std::move(fail));
    }
    void unload() override { m_inner.unload(); }
    void prepare() override { m_inner.prepare(); }
    void abandonTakes() override { m_inner.abandonTakes(); }
    void releaseNow() override { m_inner.releaseNow(); }

private:
    Recognizer& m_inner;
};

struct Shape {
    const char* name;
    tools::ModelShape shape;
};

tools::ModelShape largeV3TurboShape()
{
    tools::ModelShape s = tools::smallWidthShape();
    s.nAudioState = 1280;
    s.nAudioHead = 20;
    s.nAudioLayer = 32;
    s.nTextState = 1280;
    s.nTextHead = 20;
    s.nTextLayer = 4;
    s.nMels = 128;
    return s;
}

} // namespace

int main(int argc, char** argv)
{
    const int repeats = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    const bool tiny = argc > 2 && std::string_view(argv[2]) == "--tiny";
    const auto folder = std::filesystem::temp_directory_path() / ("talqo-bench-latency-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder / "resources");
    std::filesystem::create_directories(folder / "home");
    const auto model = folder / "resources/ggml-tovrastt.bin";
    std::filesystem::copy_file(TALQO_VAD_MODEL, folder / "resources/ggml-silero-v6.2.0.bin");

    CycleBenchPorts ports(folder);
    Prefs::setSpeechDetection(true);
    whisper_log_set([](ggml_log_level, const char*, void*) {}, nullptr);

    const std::vector<float> speech = decodedSamples(TALQO_JFK_SAMPLE);
    if (speech.empty()) {
        std::fprintf(stderr, "could not decode %s\n", TALQO_JFK_SAMPLE);
        return 1;
    }
    std::size_t at = 0;
    const std::vector<float> shortTake = prepareSamples(speechPiece(speech, at, 5 * kRate));
    const int pieces = tiny ? 2 : 10;
    const std::vector<float> longTake = withPauses(speech, pieces, 5.0, 1.0);
    const int threads = recognitionThreadCount(std::thread::hardware_concurrency(), ports.processors.usable());

    RecordingOverlay overlay(ports.mainLoop);
    Recorder recorder;
    WithoutPauses withoutPauses(WhisperRecognizer::shared());

    // Press, the take arrives in half-second buffers as fast as it is
    // spoken while the clock runs, press again: timed from the second press
    // to the text.
    auto dictate = [&](Recognizer& recognizer) {
        DictationCycle cycle(
            recorder, overlay, [] { return std::string("D"); }, [] {}, recognizer);
        cycle.toggle();
        ports.mainLoop.waitUntil([&] { return overlay.visible(); });
        const std::size_t buffer = kRate / 2;
        const auto began = Clock::now();
        for (std::size_t offset = 0; offset < longTake.size(); offset += buffer) {
            const auto end = std::min(longTake.size(), offset + buffer);
            ports.capture.deliver(std::vector<float>(longTake.begin() + static_cast<std::ptrdiff_t>(offset),
                longTake.begin() + static_cast<std::ptrdiff_t>(end)));
            ports.mainLoop.advance(DictationCycle::kPauseCheck);
            const auto due = began
                + std::chrono::duration_cast<Clock::duration>(
                    std::chrono::duration<double>(static_cast<double>(end) / kRate));
            // Answers of stretches arrive on the main loop meanwhile.
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(due - Clock::now());
            if (left.count() > 0)
                ports.mainLoop.waitUntil([] { return false; }, left);
        }
        const auto start = Clock::now();
        cycle.toggle();
        if (!ports.mainLoop.waitUntil([&] { return !cycle.isBusy(); }, std::chrono::minutes(30)))
            std::fprintf(stderr, "no answer within 30 minutes\n");
        const double seconds = secondsSince(start);
        ports.mainLoop.advance(std::chrono::seconds(10));
        return seconds;
    };

    auto bridge = [&](std::int32_t audioCtx) {
        tovra_transcribe_params params = tovra_transcribe_default_params();
        params.threads = threads;
        params.audio_ctx = audioCtx;
        const auto start = Clock::now();
        const std::unique_ptr<char, TextFree> text(
            tovra_transcribe_with(shortTake.data(), static_cast<std::int32_t>(shortTake.size()), params));
        return secondsSince(start);
    };

    std::vector<Shape> shapes;
    if (tiny)
        shapes.push_back({ "whole window, 64 wide", tools::fullWindowShape() });
    else
        shapes = { { "whisper small", tools::smallWidthShape() }, { "whisper large-v3-turbo", largeV3TurboShape() } };

    std::printf("%d recognition threads, %d repeats\n", threads, repeats);
    for (const Shape& shape : shapes) {
        std::string error;
        if (!tools::writeScriptedModel({ shape.shape, { " salom", " dunyo" } }, model, error)) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return 1;
        }
        Whisper::shared().releaseNow();
        std::printf(
            "model: %s widths, %.1f MB\n", shape.name, static_cast<double>(std::filesystem::file_size(model)) / 1e6);
        std::fflush(stdout);

        if (tovra_load(model.c_str()) != 0) {
            std::fprintf(stderr, "whisper.cpp could not load %s\n", model.c_str());
            return 1;
        }
        const std::int32_t sized = TakeWindow::positionsFor(shortTake.size());
        std::vector<double> sizedTimes;
        std::vector<double> fullTimes;
        bridge(sized);
        // Alternating which goes first keeps drifts of the machine out of the ratio.
        for (int i = 0; i < repeats; ++i) {
            if (i % 2 == 0) {
                sizedTimes.push_back(bridge(sized));
                fullTimes.push_back(bridge(0));
            } else {
                fullTimes.push_back(bridge(0));
                sizedTimes.push_back(bridge(sized));
            }
        }
        tovra_unload();
        std::printf("  5 s take, %d positions: %.3f s; whole window: %.3f s (medians)\n", sized, median(sizedTimes),
            median(fullTimes));
        std::printf("  sized window / full window: %.3f\n", median(sizedTimes) / median(fullTimes));
        std::fflush(stdout);

        std::vector<double> with;
        std::vector<double> without;
        std::string withText;
        std::string withoutText;
        for (int i = 0; i < repeats; ++i) {
            if (i % 2 == 0) {
                with.push_back(dictate(WhisperRecognizer::shared()));
                withText = ports.clipboard.text().value_or("");
                without.push_back(dictate(withoutPauses));
                withoutText = ports.clipboard.text().value_or("");
            } else {
                without.push_back(dictate(withoutPauses));
                withoutText = ports.clipboard.text().value_or("");
                with.push_back(dictate(WhisperRecognizer::shared()));
                withText = ports.clipboard.text().value_or("");
            }
        }
        std::printf("  %.0f s take, a 1 s pause every 6 s: \"%s\" / \"%s\"\n",
            static_cast<double>(longTake.size()) / kRate, withText.c_str(), withoutText.c_str());
        std::printf("  stop press -> text with pause recognition: %.3f s; without: %.3f s (medians)\n", median(with),
            median(without));
        std::printf("  with pause recognition / without: %.3f\n", median(with) / median(without));
        std::fflush(stdout);
        Whisper::shared().releaseNow();
    }
    std::filesystem::remove_all(folder);
    return 0;
}
