#include "platform/linux/ffmpeg/SwrAudioConverter.h"

#include <climits>
#include <cstdint>

extern "C" {
#include <libswresample/swresample.h>
}

namespace talqo {

SwrAudioConverter::SwrAudioConverter(SwrContextPtr context)
    : m_context(std::move(context))
{
}

std::size_t SwrAudioConverter::convert(const float* input, std::size_t frameCount, float* output, std::size_t capacity)
{
    if (frameCount > INT_MAX || capacity > INT_MAX)
        return 0;
    const auto* in = reinterpret_cast<const std::uint8_t*>(input);
    auto* out = reinterpret_cast<std::uint8_t*>(output);
    // Frames that do not fit stay in the context and come out with the next buffer.
    const int produced
        = swr_convert(m_context.get(), &out, static_cast<int>(capacity), &in, static_cast<int>(frameCount));
    return produced > 0 ? static_cast<std::size_t>(produced) : 0;
}

} // namespace talqo
