// Speech detection's cost and gain, on one thread as the recognizer runs it:
//  - detection time per minute of audio;
//  - its share of a dictated take's stop-to-text time (detection, then the
//    trimmed take through whisper_full) on a generated model of whisper
//    "tiny" widths;
//  - a 10-minute recording (or MINUTES), half of it silence, transcribed with
//    detection (detection plus the speech stretches) against without, in one run.
// Speech is samples/jfk.mp3, decoded by the ffmpeg command.
//   bench_speech_detection [MINUTES]
#include "TinyModel.h"
#include "WhisperBench.h"
#include "platform/linux/posix/AffinityProcessorCount.h"
#include "recognition/BridgeArguments.h"
#include "recognition/SpeechDetector.h"
#include "recognition/SpeechTrim.h"
#include "recognition/TovraBridge.h"

#include <whisper.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

namespace {

using namespace talqo::bench;

constexpr std::size_t kRate = 16000;

// seconds of audio: the speech over and over.
std::vector<float> repeated(const std::vector<float>& speech, double seconds)
{
    std::vector<float> out;
    const auto count = static_cast<std::size_t>(seconds * kRate);
    while (out.size() < count)
        out.insert(out.end(), speech.begin(), speech.end());
    out.resize(count);
    return out;
}

// A quiet room: faint noise.
std::vector<float> room(double seconds, std::mt19937& random)
{
    std::normal_distribution<float> noise(0.0f, 0.001f);
    std::vector<float> out(static_cast<std::size_t>(seconds * kRate));
    for (auto& sample : out)
        sample = noise(random);
    return out;
}

double recognize(whisper_context* context, const whisper_full_params& params, const std::vector<float>& samples)
{
    const auto start = Clock::now();
    whisper_full(context, params, samples.data(), static_cast<int>(samples.size()));
    return secondsSince(start);
}

} // namespace

int main(int argc, char** argv)
{
    const int minutes = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10;
    using namespace talqo;
    whisper_log_set([](ggml_log_level, const char*, void*) {}, nullptr);
    tovra_load_backends();
    auto opened = SpeechDetector::open(TALQO_VAD_MODEL);
    if (!opened.detector) {
        std::fprintf(stderr, "%s\n", opened.error.c_str());
        return 1;
    }
    SpeechDetector& detector = *opened.detector;
    const std::vector<float> speech = decodedSamples(TALQO_JFK_SAMPLE);
    if (speech.empty()) {
        std::fprintf(stderr, "could not decode %s\n", TALQO_JFK_SAMPLE);
        return 1;
    }

    // Detection per minute of audio.
    const std::vector<float> minute = repeated(speech, 60.0);
    std::vector<double> minuteTimes;
    for (int i = 0; i < 3; ++i) {
        const auto start = Clock::now();
        detector.detect(minute);
        minuteTimes.push_back(secondsSince(start));
    }
    const double perMinute = median(minuteTimes);
    std::printf("speech detection, 1 thread: %.0f ms per minute of audio (%.0fx real time)\n", perMinute * 1000.0,
        60.0 / perMinute);

    const auto folder = std::filesystem::temp_directory_path() / ("talqo-bench-vad-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const auto modelPath = folder / "tiny-width.bin";
    std::string error;
    if (!tools::writeScriptedModel({ tools::tinyWidthShape(), { " salom", " dunyo" } }, modelPath, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    whisper_context_params contextParams = whisper_context_default_params();
    contextParams.flash_attn = true;
    const std::unique_ptr<whisper_context, ContextFree> context(
        whisper_init_from_file_with_params(modelPath.c_str(), contextParams));
    std::filesystem::remove_all(folder);
    if (!context) {
        std::fprintf(stderr, "whisper.cpp could not load the generated model\n");
        return 1;
    }
    const int threads = recognitionThreadCount(std::thread::hardware_concurrency(), AffinityProcessorCount().usable());
    const whisper_full_params params = directParams(threads);

    // A take: a second of room noise, the speech, a second of room noise.
    std::mt19937 random(7);
    std::vector<float> take = room(1.0, random);
    take.insert(take.end(), speech.begin(), speech.end());
    const auto after = room(1.0, random);
    take.insert(take.end(), after.begin(), after.end());
    std::vector<double> detectTimes;
    std::vector<double> recognizeTimes;
    for (int i = 0; i < 3; ++i) {
        const auto start = Clock::now();
        const auto found = detector.detect(take);
        detectTimes.push_back(secondsSince(start));
        recognizeTimes.push_back(recognize(context.get(), params, trimToSpeech(take, found->segments)));
    }
    const double detect = median(detectTimes);
    const double whole = detect + median(recognizeTimes);
    std::printf("a %.1f s take: detection %.0f ms of %.0f ms stop-to-text (%.1f %%), %d recognition threads\n",
        static_cast<double>(take.size()) / kRate, detect * 1000.0, whole * 1000.0, 100.0 * detect / whole, threads);

    // Half a minute of speech, half a minute of room, in turn.
    std::vector<float> recording;
    const std::vector<float> halfMinute = repeated(speech, 30.0);
    for (int i = 0; i < minutes; ++i) {
        recording.insert(recording.end(), halfMinute.begin(), halfMinute.end());
        const auto quiet = room(30.0, random);
        recording.insert(recording.end(), quiet.begin(), quiet.end());
    }
    const double without = recognize(context.get(), params, recording);
    const auto start = Clock::now();
    const auto found = detector.detect(recording);
    const std::vector<float> kept = speechStretches(recording, found->segments);
    const double detection = secondsSince(start);
    const double with = detection + recognize(context.get(), params, kept);
    std::printf("%d min, half silence: %.1f s without detection, %.1f s with (%.1f s detecting, %.1f min kept): "
                "%.2fx\n",
        minutes, without, with, detection, static_cast<double>(kept.size()) / kRate / 60.0, with / without);
    return 0;
}
