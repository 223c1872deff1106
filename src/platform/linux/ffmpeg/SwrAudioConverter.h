#pragma once

#include "platform/AudioConverter.h"
#include "platform/linux/ffmpeg/FFmpegHandles.h"

namespace talqo {

// A libswresample conversion between interleaved Float32 formats.
class SwrAudioConverter final : public AudioConverter {
public:
    explicit SwrAudioConverter(SwrContextPtr context);

    std::size_t convert(const float* input, std::size_t frameCount, float* output, std::size_t capacity) override;

private:
    SwrContextPtr m_context;
};

} // namespace talqo
