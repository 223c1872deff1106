/*
 * Copies the speech out of a recording in two steps: segments separated by short pauses are merged
 * into stretches, then each stretch is copied with its margins. Segments are expected in order of
 * time.
 */
#include "recognition/SpeechTrim.h"

#include <algorithm>

namespace talqo {

std::vector<float> trimToSpeech(
    std::span<const float> samples, const std::vector<SpeechSegment>& segments, std::size_t margin)
{
    // No pause reaches this limit, so everything merges into one stretch.
    return speechStretches(samples, segments, margin, std::numeric_limits<std::size_t>::max());
}

std::vector<float> speechStretches(std::span<const float> samples, const std::vector<SpeechSegment>& segments,
    std::size_t margin, std::size_t longPause)
{
    if (segments.empty())
        return { samples.begin(), samples.end() };
    // Segments joined across the short pauses, still without their margins.
    std::vector<SpeechSegment> stretches;
    for (const auto& segment : segments) {
        // The first comparison keeps the unsigned subtraction from wrapping when segments overlap.
        if (!stretches.empty()
            && (segment.begin <= stretches.back().end || segment.begin - stretches.back().end < longPause))
            stretches.back().end = std::max(stretches.back().end, segment.end);
        else
            stretches.push_back(segment);
    }
    std::vector<float> kept;
    std::size_t keptUpTo = 0;
    for (const auto& stretch : stretches) {
        // Starting no earlier than keptUpTo avoids copying audio twice where margins overlap. With
        // margin 4800, a stretch beginning at 3000 starts at 0.
        const std::size_t begin = std::max(keptUpTo, stretch.begin > margin ? stretch.begin - margin : 0);
        const std::size_t end = std::min(samples.size(), stretch.end + margin);
        if (begin >= end)
            continue;
        kept.insert(kept.end(), samples.begin() + static_cast<std::ptrdiff_t>(begin),
            samples.begin() + static_cast<std::ptrdiff_t>(end));
        keptUpTo = end;
    }
    return kept;
}

} // namespace talqo
