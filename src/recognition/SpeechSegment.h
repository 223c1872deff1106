#pragma once

#include <cstddef>
#include <vector>

namespace talqo {

// A stretch of speech in 16 kHz samples: [begin, end).
struct SpeechSegment {
    std::size_t begin = 0;
    std::size_t end = 0;

    bool operator==(const SpeechSegment&) const = default;
};

// What the speech detector found in some audio.
struct SpeechDetection {
    // In order, apart from each other; empty when nobody spoke.
    std::vector<SpeechSegment> segments;
    // The highest speech probability of any 32 ms window, 0 to 1.
    float peakProbability = 0.0f;
};

} // namespace talqo
