#include "app/logic/StretchJoin.h"

#include <gtest/gtest.h>

using talqo::joinStretches;

TEST(StretchJoinTest, StretchesAreJoinedWithOneSpaceButNoneBeforeClosingPunctuation)
{
    const struct {
        std::vector<std::string> texts;
        const char* joined;
    } rows[] = {
        { {}, "" },
        { { "  salom dunyo \n" }, "salom dunyo" },
        { { "salom", "dunyo" }, "salom dunyo" },
        { { " salom.", " Bugun havo yaxshi" }, "salom. Bugun havo yaxshi" },
        { { "salom", "", "  ", "dunyo" }, "salom dunyo" },
        { { "", "dunyo" }, "dunyo" },
        { { "salom", ", dunyo", "!" }, "salom, dunyo!" },
        { { "\u00ABsalom", "\u00BB dedi" }, "\u00ABsalom\u00BB dedi" },
        { { "kutib turing", "\u2026 mana" }, "kutib turing\u2026 mana" },
    };
    for (const auto& row : rows)
        EXPECT_EQ(joinStretches(row.texts), row.joined) << ::testing::PrintToString(row.texts);
}
