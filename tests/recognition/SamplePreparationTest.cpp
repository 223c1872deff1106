#include "recognition/SamplePreparation.h"

#include <gtest/gtest.h>

using talqo::prepareSamples;

TEST(SamplePreparationTest, ScalesThePeakTo095WithAtMost40TimesGain)
{
    struct Row {
        const char* label;
        std::vector<float> input;
        float gain;
    };
    const Row rows[] = {
        { "empty", {}, 1.0f },
        { "all zero", { 0.0f, 0.0f, 0.0f }, 1.0f },
        { "peak exactly 0.0001", { 0.0001f, -0.00005f }, 1.0f },
        { "peak 0.5", { 0.5f, -0.25f, 0.1f }, 1.9f },
        { "negative peak 0.5", { -0.5f, 0.25f }, 1.9f },
        { "peak 0.01 is capped at 40", { 0.01f, -0.005f }, 40.0f },
        { "peak 2.0 is attenuated", { 2.0f, -1.0f, 0.5f }, 0.475f },
        { "just above the floor", { 0.0002f }, 40.0f },
    };
    for (const Row& row : rows) {
        const std::vector<float> output = prepareSamples(row.input);
        ASSERT_EQ(output.size(), row.input.size()) << row.label;
        for (std::size_t i = 0; i < output.size(); ++i)
            EXPECT_FLOAT_EQ(output[i], row.input[i] * row.gain) << row.label << " sample " << i;
    }
}

TEST(SamplePreparationTest, LeavesValuesAboveOneUnclipped)
{
    const std::vector<float> output = prepareSamples({ 0.01f, 0.02f });
    EXPECT_FLOAT_EQ(output[1], 0.8f);
    const std::vector<float> loud = prepareSamples({ 4.0f, 3.0f });
    EXPECT_FLOAT_EQ(loud[0], 0.95f);
}
