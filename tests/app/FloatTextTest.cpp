#include "app/logic/FloatText.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>
#include <limits>
#include <random>

using talqo::shortestFloatText;

TEST(FloatText, ShortestFormWithExponentBelowOneTenThousandth)
{
    struct Row {
        const char* label;
        float value;
        const char* text;
    };
    const Row rows[] = {
        { "zero", 0.0f, "0.0" },
        { "negative zero", -0.0f, "-0.0" },
        { "small fixed", 0.00031f, "0.00031" },
        { "exactly 0.0001", 0.0001f, "0.0001" },
        { "just under the silence limit", 0.00049999f, "0.00049999" },
        { "below 0.0001", 9e-05f, "9e-05" },
        { "two digits below 0.0001", 1.5e-05f, "1.5e-05" },
        { "smallest subnormal", std::numeric_limits<float>::denorm_min(), "1e-45" },
        { "one", 1.0f, "1.0" },
        { "a quarter", 0.25f, "0.25" },
        { "mixed", 123.5f, "123.5" },
        { "whole and large", 1e10f, "10000000000.0" },
        { "negative", -0.5f, "-0.5" },
        { "one third", 1.0f / 3.0f, "0.33333334" },
    };
    for (const Row& row : rows)
        EXPECT_EQ(shortestFloatText(row.value), row.text) << row.label;
}

TEST(FloatText, ReadsBackToTheSameFloat)
{
    std::mt19937 random(7);
    std::uniform_int_distribution<std::uint32_t> bits(0, 0x7F7FFFFF);
    for (int i = 0; i < 20000; ++i) {
        float value;
        const std::uint32_t pattern = bits(random);
        std::memcpy(&value, &pattern, sizeof value);
        const std::string text = shortestFloatText(value);
        EXPECT_EQ(std::strtof(text.c_str(), nullptr), value) << text;
    }
}
