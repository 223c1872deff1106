#include "recognition/BridgeArguments.h"

#include <gtest/gtest.h>

#include <limits>

using talqo::bridgeSampleCount;
using talqo::recognitionThreadCount;

TEST(BridgeArgumentsTest, ThreadsAreProcessorsLessTwoButAtLeastFour)
{
    const struct {
        unsigned processors;
        std::int32_t threads;
    } rows[] = { { 0, 4 }, { 1, 4 }, { 2, 4 }, { 4, 4 }, { 6, 4 }, { 7, 5 }, { 8, 6 }, { 12, 10 }, { 128, 126 } };
    for (const auto& row : rows)
        EXPECT_EQ(recognitionThreadCount(row.processors), row.threads) << row.processors << " processors";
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
