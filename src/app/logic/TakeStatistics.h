#pragma once

#include <cstddef>
#include <vector>

namespace talqo {

// The figures of a finished take of 16 kHz mono samples; all zero when empty.
struct TakeStatistics {
    std::size_t count = 0;
    double seconds = 0;
    // The largest magnitude, as a 32-bit float.
    float peak = 0;
    // Root mean square, the squares summed in double precision.
    double rms = 0;

    // One pass over the samples.
    static TakeStatistics of(const std::vector<float>& samples);
};

} // namespace talqo
