#include "model/ByteCountFormat.h"

#include <gtest/gtest.h>

namespace {

TEST(ByteCountFormat, MegabytesAndGigabytesOnly)
{
    const struct {
        const char* label;
        std::int64_t bytes;
        const char* text;
    } cases[] = {
        { "negative", -1, "0.0 MB" },
        { "zero", 0, "0.0 MB" },
        { "a few bytes", 12, "0.0 MB" },
        { "rounds half up", 50'000, "0.1 MB" },
        { "below a megabyte", 349'999, "0.3 MB" },
        { "progress", 512'345'678, "512.3 MB" },
        { "the model", 823'369'796, "823.4 MB" },
        { "last MB value", 999'949'999, "999.9 MB" },
        { "rounds into GB", 999'950'000, "1.00 GB" },
        { "gigabytes", 2'345'000'000, "2.35 GB" },
        { "small fraction of a GB", 10'040'000'000, "10.04 GB" },
    };
    for (const auto& row : cases)
        EXPECT_EQ(talqo::ByteCountFormat::text(row.bytes), row.text) << row.label;
}

} // namespace
