#pragma once

#include "recognition/SpeechSegment.h"

#include <cstddef>
#include <limits>
#include <span>
#include <vector>

namespace talqo {

// A little audio on either side of detected speech, so its first and last
// sounds are not clipped: 0.3 s at 16 kHz.
inline constexpr std::size_t kSpeechMargin = 4800;
// A pause in a recording long enough to leave out: 2 s at 16 kHz.
inline constexpr std::size_t kLongPause = 32000;

// The part of samples from margin before the first segment to margin after
// the last, within the samples; all of them when there is no segment.
std::vector<float> trimToSpeech(
    std::span<const float> samples, const std::vector<SpeechSegment>& segments, std::size_t margin = kSpeechMargin);

// The speech of samples in order: pauses between segments shorter than
// longPause are kept whole, longer ones are left out but for margin on
// either side; all of the samples when there is no segment.
std::vector<float> speechStretches(std::span<const float> samples, const std::vector<SpeechSegment>& segments,
    std::size_t margin = kSpeechMargin, std::size_t longPause = kLongPause);

} // namespace talqo
