#pragma once

#include <cstddef>

namespace talqo {

// Converts a stream of buffers between two formats, keeping its state
// (filter history, pending frames) from one buffer to the next.
class AudioConverter {
public:
    AudioConverter() = default;
    virtual ~AudioConverter() = default;
    AudioConverter(const AudioConverter&) = delete;
    AudioConverter& operator=(const AudioConverter&) = delete;

    // Converts frameCount input frames into at most capacity output frames;
    // returns the frames written (0 on error). No allocation; any one thread at a time.
    virtual std::size_t convert(const float* input, std::size_t frameCount, float* output, std::size_t capacity) = 0;
};

} // namespace talqo
