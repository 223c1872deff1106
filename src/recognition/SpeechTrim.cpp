#include "recognition/SpeechTrim.h"

#include <algorithm>

namespace talqo {

std::vector<float> trimToSpeech(
    std::span<const float> samples, const std::vector<SpeechSegment>& segments, std::size_t margin)
{
    if (segments.empty())
        return { samples.begin(), samples.end() };
    const std::size_t first = segments.front().begin;
    const std::size_t last = segments.back().end;
    const std::size_t begin = first > margin ? first - margin : 0;
    const std::size_t end = std::min(samples.size(), last + margin);
    if (begin >= end)
        return {};
    return { samples.begin() + static_cast<std::ptrdiff_t>(begin), samples.begin() + static_cast<std::ptrdiff_t>(end) };
}

} // namespace talqo
