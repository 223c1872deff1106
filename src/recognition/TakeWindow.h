#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace talqo {

// How much of whisper's 30-second audio window a dictated take is encoded
// with, and when that answer is not to be trusted. The encoder's cost grows
// with the window, not with the audio: a short take in a window sized to it
// is recognised several times faster, but too small a margin lets the
// decoder repeat itself, so a suspicious answer is recognised again whole.
namespace TakeWindow {

// Encoder positions per second of audio, and in the whole window.
inline constexpr std::int32_t kPositionsPerSecond = 50;
inline constexpr std::int32_t kFullWindow = 1500;
// Never smaller than 10 s; the take plus 2 s of room.
inline constexpr std::int32_t kFloorSeconds = 10;
inline constexpr std::int32_t kMarginSeconds = 2;
// More tokens than this per second of speech (plus the slack, for very
// short takes) is no speech anybody makes.
inline constexpr double kMaxTokensPerSecond = 12.0;
inline constexpr std::int32_t kTokenSlack = 8;
// A run of the same 1 to kLongestLoop words said kLoopRuns times in a row.
inline constexpr std::size_t kLongestLoop = 6;
inline constexpr std::size_t kLoopRuns = 3;

// The audio window, in encoder positions, for a take of sampleCount 16 kHz
// samples; 0 (the whole window) for takes longer than the floor.
std::int32_t positionsFor(std::size_t sampleCount);

// Whether the answer of a sized window is implausible for sampleCount
// samples of speech: too many tokens for the time, or words looping.
bool implausible(std::string_view text, std::int32_t tokens, std::size_t sampleCount);

// Whether text holds the same run of words kLoopRuns times back to back.
bool repeatsItself(std::string_view text);

} // namespace TakeWindow
} // namespace talqo
