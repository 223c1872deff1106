#pragma once

#include <cstdint>

namespace talqo {

// A stream of interleaved 32-bit float frames.
struct AudioFormat {
    double sampleRate = 0;
    std::uint32_t channels = 0;

    bool operator==(const AudioFormat&) const = default;
};

} // namespace talqo
