/*
 * Turns audio into sample ranges of speech through a whisper.cpp context that open creates and the
 * detector owns. open checks the file before the library sees it, and reports each refusal as text
 * instead of throwing. detect first computes speech probabilities, which stay in the context, then
 * derives segments from them and converts their times to sample indexes. An empty result means no
 * speech was found, while nullopt means the detection failed.
 */
#include "recognition/SpeechDetector.h"

#include "model/VadModelFileCheck.h"
#include "recognition/TovraBridge.h"

#include <whisper.h>

#include <algorithm>
#include <limits>
#include <system_error>

namespace talqo {
namespace {

// 16000 samples per second over 100 centiseconds.
constexpr double kSamplesPerCentisecond = 160.0;

void discardLog(ggml_log_level, const char*, void*) { }

std::size_t sampleAt(float centiseconds, std::size_t count)
{
    // Negative times are raised to 0 before the cast, since converting a negative double to an
    // unsigned type is undefined. 150 centiseconds become sample 24000, or count if the audio is
    // shorter.
    const double sample = std::max(0.0, static_cast<double>(centiseconds) * kSamplesPerCentisecond);
    return std::min(count, static_cast<std::size_t>(sample));
}

struct SegmentsFree {
    void operator()(whisper_vad_segments* segments) const { whisper_vad_free_segments(segments); }
};

} // namespace

void SpeechDetector::ContextFree::operator()(whisper_vad_context* context) const
{
    whisper_vad_free(context);
}

SpeechDetector::SpeechDetector(whisper_vad_context* context)
    : m_context(context)
{
}

SpeechDetector::~SpeechDetector() = default;

SpeechDetector::Opened SpeechDetector::open(const std::filesystem::path& path)
{
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error))
        return { nullptr, "speech model not found: " + path.string() };
    if (!isCompleteVadModelFile(path.c_str()))
        return { nullptr, "speech model refused (incomplete or not a Silero VAD model): " + path.string() };
    whisper_log_set(discardLog, nullptr);
    // The context needs a processor backend to run on, so this comes before the load; repeated
    // calls load nothing again.
    tovra_load_backends();
    whisper_vad_context_params params = whisper_vad_default_context_params();
    params.n_threads = 1;
    params.use_gpu = false;
    whisper_vad_context* context = nullptr;
    // No exception may leave the library's loader; it throws on allocation failures.
    try {
        context = whisper_vad_init_from_file_with_params(path.c_str(), params);
    } catch (...) {
        context = nullptr;
    }
    if (!context)
        return { nullptr, "speech model not loaded: " + path.string() };
    // The constructor is private, out of reach of make_unique.
    return { std::unique_ptr<SpeechDetector>(new SpeechDetector(context)), {} };
}

std::optional<SpeechDetection> SpeechDetector::detect(std::span<const float> samples)
{
    SpeechDetection found;
    if (samples.empty())
        return found;
    // whisper.cpp takes the length as an int, so a longer span would not survive the cast below.
    if (samples.size() > static_cast<std::size_t>(std::numeric_limits<int>::max()))
        return std::nullopt;
    std::unique_ptr<whisper_vad_segments, SegmentsFree> segments;
    try {
        if (!whisper_vad_detect_speech(m_context.get(), samples.data(), static_cast<int>(samples.size())))
            return std::nullopt;
        const float* probabilities = whisper_vad_probs(m_context.get());
        const int count = whisper_vad_n_probs(m_context.get());
        // With no probabilities there is no element to dereference, and the peak stays 0.
        if (count > 0)
            found.peakProbability = *std::max_element(probabilities, probabilities + count);
        segments.reset(whisper_vad_segments_from_probs(m_context.get(), whisper_vad_default_params()));
    } catch (...) {
        return std::nullopt;
    }
    if (!segments)
        return std::nullopt;
    const int n = whisper_vad_segments_n_segments(segments.get());
    for (int i = 0; i < n; ++i) {
        const SpeechSegment segment { sampleAt(whisper_vad_segments_get_segment_t0(segments.get(), i), samples.size()),
            sampleAt(whisper_vad_segments_get_segment_t1(segments.get(), i), samples.size()) };
        // Clamping can leave a segment empty, as when both its times lie past the last sample.
        if (segment.end > segment.begin)
            found.segments.push_back(segment);
    }
    return found;
}

} // namespace talqo
