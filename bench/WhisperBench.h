#pragma once

#include <whisper.h>

#include <chrono>
#include <vector>

namespace talqo::bench {

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start);
double median(std::vector<double> values);
// A media file's first audio stream as 16 kHz mono samples, decoded by the
// ffmpeg command; empty when it cannot be read.
std::vector<float> decodedSamples(const char* file);

struct ContextFree {
    void operator()(whisper_context* context) const { whisper_free(context); }
};

// The bridge's parameters, set here by hand so the direct call is independent of it.
whisper_full_params directParams(int threads);

} // namespace talqo::bench
