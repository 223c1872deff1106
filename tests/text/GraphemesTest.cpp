/*
 * Runs a table of strings through Graphemes::split and Graphemes::count and checks that both agree
 * with the expected clusters. The rows cover empty text, multi-byte letters, sequences of several
 * code points and a byte that is not UTF-8.
 */
#include "text/Graphemes.h"

#include <gtest/gtest.h>

namespace Graphemes = talqo::Graphemes;

namespace {

struct ClusterCase {
    const char* label;
    std::string text;
    std::vector<std::string> clusters;
};

class GraphemesTable : public ::testing::TestWithParam<ClusterCase> { };

const ClusterCase kCases[] = {
    { "empty", "", {} },
    { "ascii", "abc", { "a", "b", "c" } },
    { "uzbek modifier letter", "gʻa", { "g", "ʻ", "a" } },
    { "cyrillic", "Привет", { "П", "р", "и", "в", "е", "т" } },
    { "e with combining acute", "e\xCC\x81", { "e\xCC\x81" } },
    { "flag of two regional indicators", "🇺🇿", { "🇺🇿" } },
    { "emoji outside the BMP", "a😀b", { "a", "😀", "b" } },
    { "family joined by ZWJ", "👨‍👩‍👧", { "👨‍👩‍👧" } },
    { "CR LF is one cluster", "a\r\nb", { "a", "\r\n", "b" } },
    { "invalid byte stands alone",
        "a\xFF"
        "b",
        { "a", "\xFF", "b" } },
};

} // namespace

TEST_P(GraphemesTable, SplitsAndCounts)
{
    const ClusterCase& c = GetParam();
    EXPECT_EQ(Graphemes::split(c.text), c.clusters);
    EXPECT_EQ(Graphemes::count(c.text), c.clusters.size());
    // Joined clusters must give back the input byte for byte, so a stray \xFF has to come out as
    // it went in, not as a replacement character.
    std::string joined;
    for (const auto& cluster : Graphemes::split(c.text))
        joined += cluster;
    EXPECT_EQ(joined, c.text);
}

INSTANTIATE_TEST_SUITE_P(Texts, GraphemesTable, ::testing::ValuesIn(kCases), [](const auto& info) {
    std::string name;
    // googletest allows only letters, digits and underscores here: "CR LF is one cluster" becomes
    // CR_LF_is_one_cluster. Labels must stay distinct after this mapping.
    for (const char* p = info.param.label; *p; ++p)
        name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
    return name;
});
