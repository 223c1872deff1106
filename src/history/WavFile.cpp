#include "history/WavFile.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace talqo::WavFile {
namespace {

constexpr std::size_t kHeaderSize = 44;

void putLittle(std::string& bytes, std::uint32_t value, int size)
{
    for (int i = 0; i < size; ++i)
        bytes += static_cast<char>((value >> (8 * i)) & 0xFF);
}

std::uint32_t little(std::string_view bytes, std::size_t at, int size)
{
    std::uint32_t value = 0;
    for (int i = 0; i < size; ++i)
        value |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + i])) << (8 * i);
    return value;
}

} // namespace

std::string encode(const std::vector<float>& samples)
{
    const auto dataSize = static_cast<std::uint32_t>(samples.size() * 2);
    std::string bytes;
    bytes.reserve(kHeaderSize + dataSize);
    bytes += "RIFF";
    putLittle(bytes, 36 + dataSize, 4);
    bytes += "WAVEfmt ";
    putLittle(bytes, 16, 4);
    putLittle(bytes, 1, 2); // PCM
    putLittle(bytes, 1, 2); // mono
    putLittle(bytes, kSampleRate, 4);
    putLittle(bytes, kSampleRate * 2, 4);
    putLittle(bytes, 2, 2);
    putLittle(bytes, 16, 2);
    bytes += "data";
    putLittle(bytes, dataSize, 4);
    for (const float sample : samples) {
        const float clipped = std::isnan(sample) ? 0.0f : std::clamp(sample, -1.0f, 1.0f);
        const auto value = static_cast<std::int16_t>(std::lround(clipped * 32767.0f));
        putLittle(bytes, static_cast<std::uint16_t>(value), 2);
    }
    return bytes;
}

std::optional<std::vector<float>> decode(std::string_view bytes)
{
    if (bytes.size() < kHeaderSize || bytes.substr(0, 4) != "RIFF" || bytes.substr(8, 8) != "WAVEfmt "
        || little(bytes, 16, 4) != 16 || little(bytes, 20, 2) != 1 || little(bytes, 22, 2) != 1
        || little(bytes, 24, 4) != kSampleRate || little(bytes, 34, 2) != 16 || bytes.substr(36, 4) != "data")
        return std::nullopt;
    const std::uint32_t dataSize = little(bytes, 40, 4);
    if (dataSize % 2 != 0 || dataSize != bytes.size() - kHeaderSize)
        return std::nullopt;
    std::vector<float> samples(dataSize / 2);
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const auto value = static_cast<std::int16_t>(little(bytes, kHeaderSize + 2 * i, 2));
        samples[i] = static_cast<float>(value) / 32767.0f;
    }
    return samples;
}

} // namespace talqo::WavFile
