// Overhead of the recognizer service against whisper.cpp called directly,
// on a generated model with whisper "tiny" widths and the same samples.
//   bench_recognition [repeats]
#include "TinyModel.h"
#include "WhisperBench.h"
#include "platform/Installed.h"
#include "platform/fake/FakeAppPaths.h"
#include "platform/fake/FakeMainLoop.h"
#include "platform/fake/MemorySettingsStore.h"
#include "platform/fake/RecordingSystemLog.h"
#include "platform/linux/posix/AffinityProcessorCount.h"
#include "platform/linux/vulkan/VulkanGpuDevices.h"
#include "recognition/BridgeArguments.h"
#include "recognition/TovraBridge.h"
#include "recognition/Whisper.h"

#include <whisper.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <numbers>
#include <thread>
#include <vector>

#include <unistd.h>

namespace {

using namespace talqo::bench;

// Ten seconds of a voice-like signal: a few harmonics with a slow envelope.
std::vector<float> samples()
{
    // 160,000 samples at 16 kHz.
    std::vector<float> out(16000 * 10);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / 16000.0;
        // The envelope swings between 0 and 1 three times a second. Together with the harmonics
        // the peak cannot exceed 0.3 * (1 + 0.5 + 0.25) = 0.525, which stays inside the -1 to 1
        // range of float audio.
        const double envelope = 0.5 + 0.5 * std::sin(2 * std::numbers::pi * 3 * t);
        out[i] = static_cast<float>(0.3 * envelope
            * (std::sin(2 * std::numbers::pi * 180 * t) + 0.5 * std::sin(2 * std::numbers::pi * 360 * t)
                + 0.25 * std::sin(2 * std::numbers::pi * 540 * t)));
    }
    return out;
}

} // namespace

// Runs the measurements in a fixed order and prints them together at the end: the bridge's load
// alone, the first service request, the direct load, the alternating recognitions, the empty round
// trips, the release during a recognition, and the per-processor runs. The order matters, because
// the first request is meant to include the model load and the later ones are not.
int main(int argc, char** argv)
{
    // atoi gives 0 for text that is not a number, and the lower bound turns that into 1. The
    // medians and minimums below rely on at least one measurement.
    const int repeats = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    // The process id keeps two runs at the same time from sharing a folder.
    const auto folder = std::filesystem::temp_directory_path() / ("talqo-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder / "resources");
    const auto model = folder / "resources/ggml-tovrastt.bin";

    std::string error;
    if (!talqo::tools::writeScriptedModel({ talqo::tools::tinyWidthShape(), { " salom", " dunyo" } }, model, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }

    talqo::FakeMainLoop mainLoop;
    talqo::RecordingSystemLog systemLog;
    talqo::AffinityProcessorCount affinity;
    talqo::VulkanGpuDevices gpus;
    talqo::FakeAppPaths paths(folder / "resources", (folder / "home").string(), folder / "data");
    // The settings as a fresh install has them: speech detection on.
    talqo::MemorySettingsStore settings;
    // The fakes are declared before their Install objects, so on leaving main the installations
    // are destroyed first and do not outlast the objects they were given. Keep that order when
    // adding another one.
    talqo::Install<talqo::MainLoop> installMainLoop(mainLoop);
    talqo::Install<talqo::SettingsStore> installSettings(settings);
    talqo::Install<talqo::SystemLog> installSystemLog(systemLog);
    talqo::Install<talqo::ProcessorCount> installProcessors(affinity);
    talqo::Install<talqo::GpuDevices> installGpus(gpus);
    talqo::Install<talqo::AppPaths> installPaths(paths);

    // An empty callback drops whisper.cpp's own log lines, so they do not mix with the report.
    whisper_log_set([](ggml_log_level, const char*, void*) {}, nullptr);
    tovra_load_backends();
    const std::vector<float> audio = samples();
    // The same count goes into the direct parameters below, so that the comparison with the
    // service is about overhead and not about threads.
    const int threads = talqo::recognitionThreadCount(std::thread::hardware_concurrency(), affinity.usable());
    talqo::Whisper& service = talqo::Whisper::shared();

    std::string text;
    // Turns the asynchronous request into a blocking one: it submits, then runs the fake main loop
    // until the success or the failure callback has set answered. The time therefore includes the
    // delivery of the answer. A failure also ends the wait, leaving a text that begins with "fail:
    // ", which reveals it in the printed report.
    auto viaService = [&](const std::vector<float>& input) {
        bool answered = false;
        const auto start = Clock::now();
        service.transcribe(
            input,
            [&](std::string t) {
                text = std::move(t);
                answered = true;
            },
            [&](std::string message) {
                text = "fail: " + message;
                answered = true;
            });
        mainLoop.waitUntil([&] { return answered; }, std::chrono::minutes(10));
        return secondsSince(start);
    };

    // The bridge's load (file check, then whisper.cpp), before the service holds the model.
    auto start = Clock::now();
    // Zero means loaded. The clock is read before the unload, so freeing the model is not counted.
    const int loaded = tovra_load(model.c_str());
    const double bridgeLoad = secondsSince(start);
    tovra_unload();
    if (loaded != 0) {
        std::fprintf(stderr, "the bridge could not load %s\n", model.c_str());
        return 1;
    }

    // Kept out of viaQueue, because the time for loading the model would distort the median of the
    // repeated requests.
    const double serviceFirst = viaService(audio);

    start = Clock::now();
    whisper_context_params contextParams = whisper_context_default_params();
    contextParams.use_gpu = true;
    contextParams.flash_attn = true;
    // The direct calls use a context of their own, separate from the service's. The unique_ptr
    // frees it through ContextFree on each way out of main, and skips the call when loading
    // returned null.
    const std::unique_ptr<whisper_context, ContextFree> context(
        whisper_init_from_file_with_params(model.c_str(), contextParams));
    const double directLoad = secondsSince(start);
    if (!context) {
        std::fprintf(stderr, "whisper.cpp could not load %s\n", model.c_str());
        return 1;
    }

    const whisper_full_params params = directParams(threads);
    std::vector<double> direct;
    std::vector<double> viaQueue;
    // Times whisper_full alone, on the context loaded above and on the same audio the service
    // gets.
    auto viaDirect = [&] {
        const auto begin = Clock::now();
        whisper_full(context.get(), params, audio.data(), static_cast<int>(audio.size()));
        return secondsSince(begin);
    };
    // Alternating which goes first keeps drifts of the machine out of the ratio.
    for (int i = 0; i < repeats; ++i) {
        // Even rounds start with the direct call and odd ones with the service. With five repeats
        // the direct call goes first in rounds 0, 2 and 4, the service in 1 and 3.
        if (i % 2 == 0) {
            direct.push_back(viaDirect());
            viaQueue.push_back(viaService(audio));
        } else {
            viaQueue.push_back(viaService(audio));
            direct.push_back(viaDirect());
        }
    }
    // Copied now because the empty requests below go through viaService too and overwrite text.
    const std::string recognized = text;

    // What the service adds around the bridge: an array of no samples makes
    // the bridge return at once, leaving the copy, the queue and the post.
    std::vector<double> roundTrips;
    for (int i = 0; i < 1000; ++i)
        roundTrips.push_back(viaService({}));
    service.releaseNow();

    // Quitting during a long recognition: from releaseNow() to its return, the
    // recognition aborted a moment after it started encoding.
    bool started = false;
    // Two minutes of a constant value, 1,920,000 samples, give the recognition enough work to be
    // still running when it is released. The text callbacks do nothing, since no answer is needed;
    // the last callback's first call marks the start.
    service.transcribe(
        std::vector<float>(16000 * 120, 0.01f), [](std::string) {}, [](std::string) {},
        [&](double) { started = true; });
    mainLoop.waitUntil([&] { return started; }, std::chrono::minutes(10));
    // The clock starts only after the wait, so submitting and starting the recognition are left
    // out of the release time.
    start = Clock::now();
    service.releaseNow();
    const double releaseDuringRecognition = secondsSince(start);

    // For reference: whisper.cpp with one thread per processor instead of the service's rule.
    const int processors = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    std::vector<double> perProcessor;
    for (int i = 0; i < repeats; ++i) {
        start = Clock::now();
        // The context and audio of the direct runs are used again, so the thread count is the one
        // thing that differs from them.
        whisper_full(context.get(), directParams(processors), audio.data(), static_cast<int>(audio.size()));
        perProcessor.push_back(secondsSince(start));
    }

    const double directMedian = median(direct);
    const double serviceMedian = median(viaQueue);
    // The best time is the run least disturbed by other load on the machine, which is why it is
    // shown beside the median.
    const double directBest = *std::min_element(direct.begin(), direct.end());
    const double serviceBest = *std::min_element(viaQueue.begin(), viaQueue.end());
    std::printf("model: whisper tiny widths (4+4 layers, 384 wide), %.1f MB, %d threads, %d repeats, %zu samples\n",
        static_cast<double>(std::filesystem::file_size(model)) / 1e6, threads, repeats, audio.size());
    std::printf("text: \"%s\"\n", recognized.c_str());
    std::printf("model load, whisper.cpp directly:        %8.3f s\n", directLoad);
    std::printf("model load through tovra_load:           %8.3f s\n", bridgeLoad);
    std::printf("first request via service (with load):   %8.3f s\n", serviceFirst);
    std::printf("recognition, whisper_full directly:      %8.3f s median, %8.3f s best\n", directMedian, directBest);
    std::printf("recognition, service submit -> done:     %8.3f s median, %8.3f s best\n", serviceMedian, serviceBest);
    // 1.000 means the service adds nothing: 2.10 s through the service against 2.00 s directly
    // prints 1.050.
    std::printf("ratio service / direct:                  %8.3f median, %8.3f best\n", serviceMedian / directMedian,
        serviceBest / directBest);
    std::printf("service round trip without recognition:  %8.1f us median\n", median(roundTrips) * 1e6);
    std::printf("releaseNow during a 2-minute recognition: %8.3f s\n", releaseDuringRecognition);
    std::printf("whisper_full directly with %d threads:    %8.3f s median\n", processors, median(perProcessor));

    // Has to come after the report, which reads the size of the model file in this folder.
    std::filesystem::remove_all(folder);
    return 0;
}
