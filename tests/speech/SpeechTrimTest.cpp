/*
 * Checks how a take is cut down to its speech, using made-up segments and no model. Every sample
 * holds its own index, so the values that come back show which positions were kept. One table
 * covers trimToSpeech, which returns a single range; the other covers speechStretches, which also
 * drops long pauses between segments.
 */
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
        // Fatal, because front() and back() below need at least one sample. For the segment 40 to
        // 60 with margin 10, 40 samples remain, the first holding 30 and the last 69.
        ASSERT_EQ(trimmed.size(), c.end - c.begin);
        EXPECT_EQ(trimmed.front(), static_cast<float>(c.begin));
        EXPECT_EQ(trimmed.back(), static_cast<float>(c.end - 1));
    }
}

struct StretchCase {
    const char* label;
    std::vector<SpeechSegment> segments;
    // The sample values kept, as ranges [begin, end).
    std::vector<std::pair<int, int>> kept;
};

// A pause is measured between the segments themselves, before margins: 200 to 300 is exactly 100,
// so it is cut, though only samples 210 to 289 go. The pause from 200 to 250 stays whole.
TEST(SpeechTrimTest, StretchesLeaveOutOnlyLongPausesAndKeepTheOrder)
{
    // 1000 samples, margin 10, pauses of 100 or more left out.
    const std::vector<StretchCase> cases = {
        { "no segment keeps everything", {}, { { 0, 1000 } } },
        { "short pause kept whole", { { 100, 200 }, { 250, 300 } }, { { 90, 310 } } },
        { "long pause left out", { { 100, 200 }, { 400, 500 } }, { { 90, 210 }, { 390, 510 } } },
        { "margins meet in a pause just long enough", { { 100, 200 }, { 300, 400 } }, { { 90, 210 }, { 290, 410 } } },
        { "edges clipped", { { 5, 50 }, { 900, 998 } }, { { 0, 60 }, { 890, 1000 } } },
    };
    std::vector<float> samples(1000);
    std::iota(samples.begin(), samples.end(), 0.0f);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        std::vector<float> expected;
        for (const auto& [begin, end] : c.kept) {
            for (int i = begin; i < end; ++i)
                expected.push_back(static_cast<float>(i));
        }
        EXPECT_EQ(speechStretches(samples, c.segments, 10, 100), expected);
    }
}

} // namespace
} // namespace talqo
