/*
 * Checks the UTF-8 helpers: upper-casing, finding control and format characters, decoding to code
 * points, replacing invalid bytes and trimming white space. The last two use tables of Row, where
 * the label names the row that failed. Many inputs are written as byte escapes, because the exact
 * bytes are what is being tested.
 */
#include "text/Unicode.h"

#include <gtest/gtest.h>

namespace Unicode = talqo::Unicode;

namespace {

struct Row {
    const char* label;
    std::string input;
    std::string expected;
};

// U+FFFD, the replacement character, in UTF-8.
const std::string kFFFD = "\xEF\xBF\xBD";

} // namespace

TEST(Unicode, UpperCaseIsTheFullLocaleIndependentMapping)
{
    EXPECT_EQ(Unicode::upperCased("d"), "D");
    EXPECT_EQ(Unicode::upperCased("в"), "В");
    // One letter becomes two, so the result can have more characters than the input.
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
    // A byte that is not valid UTF-8 counts as a hit too, so false also means the text could be
    // decoded.
    EXPECT_TRUE(Unicode::hasControlCharacter("\xFF"));
    EXPECT_FALSE(Unicode::hasControlCharacter("d"));
    EXPECT_FALSE(Unicode::hasControlCharacter("ʻ"));
}

TEST(Unicode, CodePointsDecodeEveryLength)
{
    EXPECT_EQ(Unicode::codePoints("aʻП😀"), (std::vector<char32_t> { U'a', U'ʻ', U'П', U'😀' }));
    EXPECT_EQ(Unicode::codePoints("a\xFF"), (std::vector<char32_t> { U'a', U'\uFFFD' }));
}

TEST(Unicode, InvalidUtf8BecomesReplacementCharacters)
{
    // The number of U+FFFD matters. The start of a valid sequence that is cut short gives one for
    // the whole piece: E2 80 gives one. Bytes that cannot form such a start give one each: A0 may
    // not follow ED, so ED A0 80 gives three. Decoding resumes at the byte that broke the
    // sequence, so E2 82 C3 A9 gives one and keeps the é. Some literals are split because a hex
    // escape swallows following hex digits: "\x80b" would be read as a single escape.
    const Row rows[] = {
        { "ascii", "salom", "salom" },
        { "two, three and four bytes",
            "o\xCA\xBB"
            "zbek \xE2\x80\x94 \xF0\x9F\x8E\x99",
            "o\xCA\xBB"
            "zbek \xE2\x80\x94 \xF0\x9F\x8E\x99" },
        { "lone continuation byte",
            "a\x80"
            "b",
            "a" + kFFFD + "b" },
        { "sequence cut by the end", "ab\xE2\x80", "ab" + kFFFD },
        { "sequence cut by ascii",
            "\xF0\x9F\x8E"
            "a",
            kFFFD + "a" },
        { "overlong slash", "\xC0\xAF", kFFFD + kFFFD },
        { "overlong three-byte form", "\xE0\x80\xAF", kFFFD + kFFFD + kFFFD },
        { "surrogate", "\xED\xA0\x80", kFFFD + kFFFD + kFFFD },
        { "above U+10FFFF", "\xF4\x90\x80\x80", kFFFD + kFFFD + kFFFD + kFFFD },
        { "bytes never used", "\xFE\xFF", kFFFD + kFFFD },
        { "cut sequence before a valid one", "\xE2\x82\xC3\xA9", kFFFD + "\xC3\xA9" },
    };
    for (const Row& row : rows)
        EXPECT_EQ(Unicode::validUtf8(row.input), row.expected) << row.label;
}

TEST(Unicode, TrimsWhitespaceAndNewlinesAtBothEnds)
{
    // Trimming has to go by code points. The é at the end of the last row finishes with byte A9,
    // which is also the last byte of the paragraph separator E2 80 A9; a trim that looked at
    // single bytes could cut the letter in half.
    const Row rows[] = {
        { "leading space from the model", " salom dunyo", "salom dunyo" },
        { "inner spaces stay", "  salom  dunyo \n", "salom  dunyo" },
        { "only spaces and newlines", " \t\r\n \n", "" },
        { "empty", "", "" },
        { "no-break and ideographic spaces", "\xC2\xA0salom\xE3\x80\x80", "salom" },
        { "next line, line and paragraph separators", "\xC2\x85\xE2\x80\xA8salom\xE2\x80\xA9", "salom" },
        { "en quad to hair space, narrow and math spaces", "\xE2\x80\x80\xE2\x80\x8A\xE2\x80\xAFsalom\xE2\x81\x9F",
            "salom" },
        { "vertical tab and form feed", "\x0B\x0Csalom\x0C", "salom" },
        { "zero-width space is not white space", "\xE2\x80\x8Bsalom", "\xE2\x80\x8Bsalom" },
        { "byte order mark is not white space", "salom\xEF\xBB\xBF", "salom\xEF\xBB\xBF" },
        { "multi-byte letters at the ends", " \xCA\xBBsalom\xC3\xA9 ", "\xCA\xBBsalom\xC3\xA9" },
    };
    for (const Row& row : rows)
        EXPECT_EQ(Unicode::trimmedWhitespaceAndNewlines(row.input), row.expected) << row.label;
}
