/*
 * Feeds generated sound through the swresample-based converter in buffers, as a recording would,
 * and checks length, level and channel mixing at 16 kHz mono. Samples are interleaved, while
 * counts passed to the converter are frames, so the helpers convert between the two by the channel
 * count. Exact lengths are not expected, since the resampler holds some frames back.
 */
#include "platform/linux/ffmpeg/SwrAudioConverters.h"

#include <cmath>
#include <gtest/gtest.h>
#include <numbers>
#include <vector>

using namespace talqo;

namespace {

const AudioFormat kTarget { 16000, 1 };

// A sine of the given frequency and amplitude on every channel.
std::vector<float> sine(AudioFormat format, double seconds, double frequency, float amplitude)
{
    const auto frames = static_cast<std::size_t>(format.sampleRate * seconds);
    std::vector<float> samples;
    samples.reserve(frames * format.channels);
    for (std::size_t i = 0; i < frames; ++i) {
        const auto value = static_cast<float>(
            amplitude * std::sin(2 * std::numbers::pi * frequency * static_cast<double>(i) / format.sampleRate));
        samples.insert(samples.end(), format.channels, value);
    }
    return samples;
}

// Feeds input in buffers of bufferFrames as the recorder's tap does.
std::vector<float> convertInBuffers(
    AudioConverter& converter, const std::vector<float>& input, AudioFormat from, std::size_t bufferFrames)
{
    std::vector<float> output;
    const std::size_t frames = input.size() / from.channels;
    for (std::size_t first = 0; first < frames; first += bufferFrames) {
        // The last buffer is usually shorter than the others.
        const std::size_t count = std::min(bufferFrames, frames - first);
        // A full buffer of 4096 frames at 48 kHz makes about 1365 frames, so the room is 2389. The
        // spare 1024 also lets frames held back from earlier calls come out.
        const std::size_t capacity
            = static_cast<std::size_t>(static_cast<double>(count) * 16000 / from.sampleRate) + 1024;
        std::vector<float> buffer(capacity);
        const std::size_t produced
            = converter.convert(input.data() + first * from.channels, count, buffer.data(), capacity);
        output.insert(output.end(), buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(produced));
    }
    return output;
}

// skip leaves out the first samples, where the resampler's filter is still settling.
float peak(const std::vector<float>& samples, std::size_t skip)
{
    float result = 0;
    for (std::size_t i = skip; i < samples.size(); ++i)
        result = std::max(result, std::fabs(samples[i]));
    return result;
}

} // namespace

TEST(SwrAudioConverter, ConvertsToSixteenKilohertzMonoAtTheSourceLevel)
{
    struct Row {
        const char* label;
        AudioFormat from;
    };
    const Row rows[] = {
        { "48 kHz mono", { 48000, 1 } },
        { "44.1 kHz stereo", { 44100, 2 } },
        { "16 kHz mono passes through", { 16000, 1 } },
        { "8 kHz mono is upsampled", { 8000, 1 } },
        { "96 kHz six channels", { 96000, 6 } },
    };
    SwrAudioConverters converters;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.label);
        const std::unique_ptr<AudioConverter> converter = converters.create(row.from, kTarget);
        ASSERT_TRUE(converter);
        // Two seconds make 32000 samples at the target rate whatever the source rate. Every
        // channel carries the same tone, so averaging even six of them must keep the peak at 0.5.
        const std::vector<float> input = sine(row.from, 2.0, 440, 0.5f);
        const std::vector<float> output = convertInBuffers(*converter, input, row.from, 4096);

        // The resampler keeps a few frames of filter delay back at the end.
        EXPECT_LE(output.size(), 32000u);
        EXPECT_GE(output.size(), 32000u - 64);
        EXPECT_NEAR(peak(output, 200), 0.5f, 0.01f);
    }
}

TEST(SwrAudioConverter, SilenceStaysExactlyZero)
{
    const AudioFormat from { 44100, 2 };
    // The factory is a temporary and gone after this line, so the converter must not depend on it.
    const std::unique_ptr<AudioConverter> converter = SwrAudioConverters().create(from, kTarget);
    ASSERT_TRUE(converter);
    const std::vector<float> output = convertInBuffers(*converter, std::vector<float>(44100 * 2, 0.0f), from, 4096);
    EXPECT_GT(output.size(), 15900u);
    // Compared with exactly zero, so even faint added noise would fail.
    EXPECT_EQ(peak(output, 0), 0.0f);
}

TEST(SwrAudioConverter, OppositeChannelsAverageToSilence)
{
    const AudioFormat from { 48000, 2 };
    std::vector<float> input = sine(from, 1.0, 300, 0.8f);
    // Odd positions are the second channel; with its sign turned, each frame averages to zero. The
    // small limit below leaves room for float rounding.
    for (std::size_t i = 1; i < input.size(); i += 2)
        input[i] = -input[i];
    const std::unique_ptr<AudioConverter> converter = SwrAudioConverters().create(from, kTarget);
    ASSERT_TRUE(converter);
    EXPECT_LT(peak(convertInBuffers(*converter, input, from, 4096), 0), 1e-6f);
}

TEST(SwrAudioConverter, SmallOutputRoomKeepsTheRestForLater)
{
    const AudioFormat from { 48000, 1 };
    const std::unique_ptr<AudioConverter> converter = SwrAudioConverters().create(from, kTarget);
    ASSERT_TRUE(converter);
    const std::vector<float> input = sine(from, 1.0, 440, 0.5f);
    std::vector<float> out(100);
    // The whole second would make 16000 samples, but there is room for 100, so nearly all of it
    // stays inside the converter.
    EXPECT_LE(converter->convert(input.data(), input.size(), out.data(), out.size()), 100u);
    // Each later buffer has 1024 frames of room to spare, so the backlog drains over a few seconds.
    const std::vector<float> rest = convertInBuffers(*converter, std::vector<float>(3 * 48000, 0.0f), from, 4096);
    // One second of tone and three of silence make 64000 samples; 100 may have come out above and
    // 64 are allowed for filter delay. At up to 1024 extra per buffer, the backlog of about 15900
    // needs some 16 of the 36 buffers.
    EXPECT_GT(rest.size(), 64000u - 100 - 64) << "frames held back must come out with later buffers";
}

TEST(SwrAudioConverter, UnusableFormatsBuildNoConverter)
{
    struct Row {
        const char* label;
        AudioFormat from;
    };
    const Row rows[] = {
        { "rate 0", { 0, 1 } },
        { "negative rate", { -44100, 1 } },
        { "no channels", { 48000, 0 } },
        { "absurd channel count", { 48000, 1000 } },
    };
    SwrAudioConverters converters;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.label);
        // An unusable format is reported as a null pointer, so callers have to check before
        // converting.
        EXPECT_EQ(converters.create(row.from, kTarget), nullptr);
    }
}
