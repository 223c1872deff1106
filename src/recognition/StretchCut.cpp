/*
 * Scans the pauses in order and moves the cut forward while the stretch still fits.
 */
#include "recognition/StretchCut.h"

#include "recognition/SpeechTrim.h"

#include <algorithm>

namespace talqo {

std::size_t finishedStretchEnd(const std::vector<SpeechSegment>& segments, std::size_t sampleCount)
{
    std::size_t speech = 0;
    std::size_t end = 0;
    for (std::size_t i = 0; i < segments.size(); ++i) {
        const SpeechSegment& segment = segments[i];
        // Counts from the start of the audio, so short utterances add up across pauses.
        speech += segment.end - segment.begin;
        const std::size_t next = i + 1 < segments.size() ? segments[i + 1].begin : sampleCount;
        const std::size_t pause = next > segment.end ? next - segment.end : 0;
        if (pause < kStretchPause || speech < kStretchSpeech)
            continue;
        const std::size_t cut = segment.end + std::min(pause / 2, kSpeechMargin);
        // The first cut is accepted at any length; only later ones must fit.
        if (end > 0 && cut > kStretchFit)
            break;
        end = cut;
    }
    return end;
}

} // namespace talqo
