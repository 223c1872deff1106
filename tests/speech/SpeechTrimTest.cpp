#include "recognition/SpeechTrim.h"

#include <gtest/gtest.h>

#include <numeric>

namespace talqo {
namespace {

struct Case {
    const char* label;
    std::size_t count;
    std::vector<SpeechSegment> segments;
    std::size_t margin;
    std::size_t begin;
    std::size_t end;
};

TEST(SpeechTrimTest, KeepsFromMarginBeforeTheFirstSegmentToMarginAfterTheLast)
{
    const std::vector<Case> cases = {
        { "no segment keeps everything", 100, {}, 10, 0, 100 },
        { "one segment in the middle", 100, { { 40, 60 } }, 10, 30, 70 },
        { "several segments, gaps kept", 100, { { 20, 30 }, { 50, 55 }, { 70, 80 } }, 5, 15, 85 },
        { "margin clipped at the start", 100, { { 3, 60 } }, 10, 0, 70 },
        { "margin clipped at the end", 100, { { 40, 98 } }, 10, 30, 100 },
        { "speech over the whole take", 100, { { 0, 100 } }, 10, 0, 100 },
        { "segment past the end", 100, { { 90, 140 } }, 10, 80, 100 },
        { "no margin", 100, { { 40, 60 } }, 0, 40, 60 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        std::vector<float> samples(c.count);
        std::iota(samples.begin(), samples.end(), 0.0f);
        const auto trimmed = trimToSpeech(samples, c.segments, c.margin);
        ASSERT_EQ(trimmed.size(), c.end - c.begin);
        EXPECT_EQ(trimmed.front(), static_cast<float>(c.begin));
        EXPECT_EQ(trimmed.back(), static_cast<float>(c.end - 1));
    }
}

} // namespace
} // namespace talqo
