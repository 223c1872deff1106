// The dictation cycle's stop path against whisper.cpp called directly: from
// the stop press (the take's samples in) to the inserter's paste, against
// whisper_full on the same normalised samples with the bridge's parameters,
// on a generated model with whisper "tiny" widths.
// Then the first take after an idle unload against a warm one, on a model of
// whisper "small" widths, unless --tiny-only.
//   bench_dictation [repeats] [--tiny-only]
#include "CycleBenchPorts.h"
#include "TinyModel.h"
#include "WhisperBench.h"
#include "app/logic/DictationCycle.h"
#include "audio/Recorder.h"
#include "platform/fake/RecordingOverlay.h"
#include "recognition/BridgeArguments.h"
#include "recognition/RecognitionDevices.h"
#include "recognition/SamplePreparation.h"
#include "recognition/TovraBridge.h"
#include "recognition/Whisper.h"
#include "recognition/WhisperRecognizer.h"

#include <whisper.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <numbers>
#include <optional>
#include <string_view>
#include <thread>
#include <vector>

#include <unistd.h>

namespace {

using namespace talqo::bench;

// Eight seconds of a voice-like signal at a quiet microphone level, so the
// normalisation has work to do.
std::vector<float> take()
{
    std::vector<float> out(16000 * 8);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / 16000.0;
        const double envelope = 0.5 + 0.5 * std::sin(2 * std::numbers::pi * 3 * t);
        out[i] = static_cast<float>(0.05 * envelope
            * (std::sin(2 * std::numbers::pi * 180 * t) + 0.5 * std::sin(2 * std::numbers::pi * 360 * t)));
    }
    return out;
}

} // namespace

int main(int argc, char** argv)
{
    const int repeats = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    const bool tinyOnly = argc > 2 && std::string_view(argv[2]) == "--tiny-only";
    const auto folder
        = std::filesystem::temp_directory_path() / ("talqo-bench-dictation-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder / "resources");
    std::filesystem::create_directories(folder / "home");
    const auto model = folder / "resources/ggml-tovrastt.bin";
    std::string error;
    if (!talqo::tools::writeScriptedModel({ talqo::tools::tinyWidthShape(), { " salom", " dunyo" } }, model, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }

    using namespace talqo;
    CycleBenchPorts ports(folder);

    whisper_log_set([](ggml_log_level, const char*, void*) {}, nullptr);
    tovra_load_backends();
    const std::vector<float> audio = take();
    const int threads = recognitionThreadCount(std::thread::hardware_concurrency(), ports.processors.usable());

    RecordingOverlay overlay(ports.mainLoop);
    Recorder recorder;
    DictationCycle cycle(
        recorder, overlay, [] { return std::string("D"); }, [] {}, WhisperRecognizer::shared());
    // Press, the take arrives, press again: timed from the second press
    // until the inserter has pasted and the overlay is gone.
    auto dictate = [&] {
        cycle.toggle();
        // The recorder starts on its worker; the card shows once it records.
        ports.mainLoop.waitUntil([&] { return overlay.visible(); });
        ports.capture.deliver(audio);
        const auto start = Clock::now();
        cycle.toggle();
        if (!ports.mainLoop.waitUntil([&] { return !overlay.visible(); }, std::chrono::minutes(10)))
            std::fprintf(stderr, "no answer within 10 minutes\n");
        return secondsSince(start);
    };

    const double first = dictate();
    const double tinyMegabytes = static_cast<double>(std::filesystem::file_size(model)) / 1e6;

    // whisper_full directly on the device the cycle uses, and on the
    // processor when that is a GPU.
    const DeviceChoice device = currentDeviceChoice();
    auto loadOn = [&](std::optional<int> gpu) {
        whisper_context_params contextParams = whisper_context_default_params();
        contextParams.use_gpu = gpu.has_value();
        contextParams.gpu_device = gpu.value_or(0);
        contextParams.flash_attn = true;
        return std::unique_ptr<whisper_context, ContextFree>(
            whisper_init_from_file_with_params(model.c_str(), contextParams));
    };
    const auto context = loadOn(device.engineIndex);
    const auto processorContext = device.engineIndex ? loadOn(std::nullopt) : nullptr;
    if (!context || (device.engineIndex && !processorContext)) {
        std::fprintf(stderr, "whisper.cpp could not load %s\n", model.c_str());
        return 1;
    }
    const std::vector<float> prepared = prepareSamples(audio);
    const whisper_full_params params = directParams(threads);
    auto directOn = [&](whisper_context* on) {
        const auto start = Clock::now();
        whisper_full(on, params, prepared.data(), static_cast<int>(prepared.size()));
        return secondsSince(start);
    };
    auto direct = [&] { return directOn(context.get()); };
    std::vector<double> onProcessor;
    if (processorContext) {
        for (int i = 0; i < repeats; ++i)
            onProcessor.push_back(directOn(processorContext.get()));
    }

    std::vector<double> viaCycle;
    std::vector<double> bare;
    // Alternating which goes first keeps drifts of the machine out of the ratio.
    for (int i = 0; i < repeats; ++i) {
        if (i % 2 == 0) {
            bare.push_back(direct());
            viaCycle.push_back(dictate());
        } else {
            viaCycle.push_back(dictate());
            bare.push_back(direct());
        }
    }

    // The first take after an idle unload against a warm one, on a model
    // whose loading shows: the user speaks for the take's length before the
    // stop press, while the model loads.
    std::vector<double> warm;
    std::vector<double> afterUnload;
    const auto speaking = std::chrono::milliseconds(audio.size() / 16);
    if (!tinyOnly) {
        if (!talqo::tools::writeScriptedModel(
                { talqo::tools::smallWidthShape(), { " salom", " dunyo" } }, model, error)) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return 1;
        }
        Whisper::shared().releaseNow();
        auto dictateSpeaking = [&] {
            cycle.toggle();
            ports.mainLoop.waitUntil([&] { return overlay.visible(); });
            std::this_thread::sleep_for(speaking);
            ports.capture.deliver(audio);
            const auto start = Clock::now();
            cycle.toggle();
            if (!ports.mainLoop.waitUntil([&] { return !overlay.visible(); }, std::chrono::minutes(10)))
                std::fprintf(stderr, "no answer within 10 minutes\n");
            return secondsSince(start);
        };
        dictateSpeaking();
        for (int i = 0; i < repeats; ++i) {
            warm.push_back(dictateSpeaking());
            Whisper::shared().releaseNow();
            afterUnload.push_back(dictateSpeaking());
        }
        Whisper::shared().releaseNow();
    }

    const double cycleMedian = median(viaCycle);
    const double bareMedian = median(bare);
    const double cycleBest = *std::min_element(viaCycle.begin(), viaCycle.end());
    const double bareBest = *std::min_element(bare.begin(), bare.end());
    std::printf("model: whisper tiny widths, %.1f MB, %d threads, %d repeats, %zu samples\n", tinyMegabytes, threads,
        repeats, audio.size());
    std::printf("device: %s\n", Whisper::shared().lastDevice().c_str());
    std::printf("delivered: \"%s\"\n", ports.clipboard.text().value_or("").c_str());
    std::printf("first dictation (with model load):      %8.3f s\n", first);
    std::printf("whisper_full directly:                  %8.3f s median, %8.3f s best\n", bareMedian, bareBest);
    std::printf("stop press -> text delivered:           %8.3f s median, %8.3f s best\n", cycleMedian, cycleBest);
    std::printf("ratio cycle / whisper_full:             %8.3f median, %8.3f best (goal <= 1.02)\n",
        cycleMedian / bareMedian, cycleBest / bareBest);
    if (!onProcessor.empty())
        std::printf("ratio GPU / CPU (whisper_full):         %8.3f median\n", bareMedian / median(onProcessor));
    if (!tinyOnly) {
        std::printf("model: whisper small widths, %.1f MB, takes spoken for %.1f s\n",
            static_cast<double>(std::filesystem::file_size(model)) / 1e6, static_cast<double>(speaking.count()) / 1000);
        std::printf("stop press -> text, warm model:         %8.3f s median\n", median(warm));
        std::printf("stop press -> text, after an unload:    %8.3f s median\n", median(afterUnload));
        std::printf("ratio after unload / warm:              %8.3f median (goal <= 1.05)\n",
            median(afterUnload) / median(warm));
    }

    std::filesystem::remove_all(folder);
    return 0;
}
