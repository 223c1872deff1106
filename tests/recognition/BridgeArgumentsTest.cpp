#include "recognition/BridgeArguments.h"

#include <gtest/gtest.h>

#include <limits>

using talqo::bridgeSampleCount;
using talqo::recognitionThreadCount;

TEST(BridgeArgumentsTest, ThreadsAreProcessorsLessTwoAtLeastFourButNoMoreThanUsable)
{
    const struct {
        unsigned processors;
        unsigned usable;
        std::int32_t threads;
    } rows[] = {
        // Every processor usable: spinning workers beyond them only slow each other down.
        { 1, 1, 1 },
        { 2, 2, 2 },
        { 4, 4, 4 },
        { 6, 6, 4 },
        { 7, 7, 5 },
        { 8, 8, 6 },
        { 12, 12, 10 },
        { 128, 128, 126 },
        // An affinity mask narrower than the machine (taskset, containers).
        { 8, 3, 3 },
        { 12, 4, 4 },
        { 64, 16, 16 },
        // Unknown counts: the rule alone.
        { 0, 0, 4 },
        { 2, 0, 4 },
        { 8, 0, 6 },
        { 0, 2, 2 },
        { 4294967295u, 4294967295u, 2147483647 },
    };
    for (const auto& row : rows)
        EXPECT_EQ(recognitionThreadCount(row.processors, row.usable), row.threads)
            << row.processors << " processors, " << row.usable << " usable";
}

TEST(BridgeArgumentsTest, SampleCountMustFitThirtyTwoBits)
{
    constexpr std::size_t max = std::numeric_limits<std::int32_t>::max();
    EXPECT_EQ(bridgeSampleCount(0), 0);
    EXPECT_EQ(bridgeSampleCount(16000), 16000);
    EXPECT_EQ(bridgeSampleCount(max), std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(bridgeSampleCount(max + 1), std::nullopt);
    EXPECT_EQ(bridgeSampleCount(std::size_t { 1 } << 32), std::nullopt) << "would wrap to 0";
    EXPECT_EQ(bridgeSampleCount(std::numeric_limits<std::size_t>::max()), std::nullopt);
}
