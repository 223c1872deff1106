#include "text/Unicode.h"

#include <gtest/gtest.h>

namespace Unicode = talqo::Unicode;

TEST(Unicode, UpperCaseIsTheFullLocaleIndependentMapping)
{
    EXPECT_EQ(Unicode::upperCased("d"), "D");
    EXPECT_EQ(Unicode::upperCased("в"), "В");
    EXPECT_EQ(Unicode::upperCased("ß"), "SS");
    // The root locale: a Turkish dotted capital would be wrong here.
    EXPECT_EQ(Unicode::upperCased("i"), "I");
    EXPECT_EQ(Unicode::upperCased("1"), "1");
    EXPECT_EQ(Unicode::upperCased(""), "");
}

TEST(Unicode, ControlAndFormatCharactersAreFound)
{
    EXPECT_TRUE(Unicode::hasControlCharacter("\x03"));
    EXPECT_TRUE(Unicode::hasControlCharacter("a\r"));
    EXPECT_FALSE(Unicode::hasControlCharacter("\xEF\x9C\x80")) << "a private-use character is not Cc/Cf";
    EXPECT_TRUE(Unicode::hasControlCharacter("a\u200Db")) << "a zero-width joiner is Cf";
    EXPECT_TRUE(Unicode::hasControlCharacter("\xFF"));
    EXPECT_FALSE(Unicode::hasControlCharacter("d"));
    EXPECT_FALSE(Unicode::hasControlCharacter("ʻ"));
}

TEST(Unicode, CodePointsDecodeEveryLength)
{
    EXPECT_EQ(Unicode::codePoints("aʻП😀"), (std::vector<char32_t> { U'a', U'ʻ', U'П', U'😀' }));
    EXPECT_EQ(Unicode::codePoints("a\xFF"), (std::vector<char32_t> { U'a', U'\uFFFD' }));
}
