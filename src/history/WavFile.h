#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// 16 kHz mono 16-bit PCM WAV, the form a take's audio is kept in: small,
// and any player opens it.
namespace talqo::WavFile {

inline constexpr std::uint32_t kSampleRate = 16000;

// Samples from -1 to 1; beyond that they are clipped.
std::string encode(const std::vector<float>& samples);
// The samples of a file encode() wrote; nothing when the bytes are not
// such a file or are cut short.
std::optional<std::vector<float>> decode(std::string_view bytes);

} // namespace talqo::WavFile
