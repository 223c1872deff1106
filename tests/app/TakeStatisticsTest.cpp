/*
 * Feeds sample buffers to TakeStatistics::of and checks count, peak, rms and duration, with an
 * empty take giving zeros rather than a division by zero.
 */
#include "app/logic/TakeStatistics.h"

#include <cmath>
#include <gtest/gtest.h>
#include <vector>

using talqo::TakeStatistics;

TEST(TakeStatistics, PeakRmsAndDuration)
{
    const TakeStatistics empty = TakeStatistics::of({});
    EXPECT_EQ(empty.count, 0u);
    EXPECT_EQ(empty.peak, 0.0f);
    EXPECT_EQ(empty.rms, 0.0);
    EXPECT_EQ(empty.seconds, 0.0);

    const TakeStatistics take = TakeStatistics::of({ 0.5f, -0.8f, 0.0f, 0.3f });
    EXPECT_EQ(take.count, 4u);
    EXPECT_EQ(take.peak, 0.8f) << "magnitude of a negative sample";
    // 0.8f and 0.3f are widened before multiplying, because their float values differ slightly
    // from the decimal ones; 0.25 is exact.
    const double squares = 0.25 + static_cast<double>(0.8f) * 0.8f + static_cast<double>(0.3f) * 0.3f;
    EXPECT_DOUBLE_EQ(take.rms, std::sqrt(squares / 4));
    // Four samples at 16000 per second last 0.00025 s.
    EXPECT_DOUBLE_EQ(take.seconds, 4.0 / 16000.0);
}

TEST(TakeStatistics, SquaresAddUpInDoublePrecision)
{
    // Summed in single precision, ten million small squares stall far below the true total.
    const std::vector<float> samples(10'000'000, 0.001f);
    EXPECT_NEAR(TakeStatistics::of(samples).rms, 0.001, 1e-9);
}
