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

// The longest stretch that still fits the smallest window a take is encoded
// in (TakeWindow's floor less its margin): 8 s. Several such stretches cost
// less than one longer stretch in the whole window.
inline constexpr std::size_t kStretchFit = 128000;

// Where a finished stretch of sampleCount samples ends: in a pause of at
// least kStretchPause (the audio's end counts as one when that much silence
// closes it) that follows at least kStretchSpeech of speech, half-way
// through it but no more than kSpeechMargin after the speech. The last such
// pause within kStretchFit, or else the first one, as a recognizer that has
// fallen behind finds several; 0 when there is none yet.
std::size_t finishedStretchEnd(const std::vector<SpeechSegment>& segments, std::size_t sampleCount);

} // namespace talqo
