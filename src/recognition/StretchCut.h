#pragma once

#include "recognition/SpeechSegment.h"

#include <cstddef>
#include <vector>

namespace talqo {

// A pause long enough to end a stretch of a take still being recorded: 0.6 s
// at 16 kHz.
inline constexpr std::size_t kStretchPause = 9600;
// The speech a stretch holds at least before it is worth recognising on its own: 1 s.
inline constexpr std::size_t kStretchSpeech = 16000;

// Where the last finished stretch of sampleCount samples ends: the middle of
// the last pause of at least kStretchPause (the audio's end counts as one
// when that much silence closes it) that follows at least kStretchSpeech of
// speech, but no more than kSpeechMargin after the speech; 0 when there is
// none yet.
std::size_t finishedStretchEnd(const std::vector<SpeechSegment>& segments, std::size_t sampleCount);

} // namespace talqo
