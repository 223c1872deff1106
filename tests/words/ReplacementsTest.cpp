/*
 * Runs the replacement rules from both sides: applying them to a text, and reading and writing
 * them as tab-separated lines. The first test puts a table of texts through one shared rule list.
 * The other two stay with the line format, and the last hands format's output to parse, so both
 * must agree on what a line can hold. Everything happens in strings; no file is opened.
 */
#include "words/Replacements.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using talqo::Replacement;
namespace Replacements = talqo::Replacements;

struct ApplyCase {
    const char* label;
    std::string text;
    std::string expected;
};

// The rules overlap and mix spellings on purpose. "chat" is also the start of "chat jipiti", "ee"
// has an empty replacement and so deletes the word, and "gʻisht" carries a turned comma where
// "o'zbekiston" has the ASCII apostrophe, which tests quote matching in both directions.
const std::vector<Replacement> kRules {
    { "TATU", "Toshkent axborot texnologiyalari universiteti" },
    { "chat jipiti", "ChatGPT" },
    { "chat", "suhbat" },
    { "o'zbekiston", "Oʻzbekiston" },
    { "ee", "" },
    { "тошкент", "Toshkent" },
    { "gʻisht", "kirpich" },
    { "ёз", "yoz" },
};

TEST(Replacements, WholeWordsInTheirCase)
{
    // The case of the occurrence carries over only when the rule's heard word is lower case:
    // "CHAT" gives "SUHBAT", but "TATU" gives its replacement as written. In "ee salom ee" the
    // first removal takes the space after it and the last one the space before, leaving "salom".
    const ApplyCase cases[] {
        { "exact abbreviation", "TATU talabasi", "Toshkent axborot texnologiyalari universiteti talabasi" },
        { "lower-case occurrence of a capital rule", "tatu talabasi",
            "Toshkent axborot texnologiyalari universiteti talabasi" },
        { "capitalised occurrence", "Chat ochildi", "Suhbat ochildi" },
        { "occurrence in capitals", "CHAT ochildi", "SUHBAT ochildi" },
        { "longest rule first", "chat jipiti dedi", "ChatGPT dedi" },
        { "phrase at the end", "bu chat jipiti", "bu ChatGPT" },
        { "inside a longer word", "chatlar va chatbot", "chatlar va chatbot" },
        { "word before an apostrophe-joined tail", "chat'da", "chat'da" },
        { "next to punctuation", "(chat), chat.", "(suhbat), suhbat." },
        { "ASCII apostrophe in the text, turned comma in the rule", "g'isht", "kirpich" },
        { "right single quote matches the rule's ASCII one", "o’zbekiston bayrog'i", "Oʻzbekiston bayrog'i" },
        { "modifier letter ends no match", "gʻishtʻ", "gʻishtʻ" },
        { "quote after the word is no part of it", "'chat' dedi", "'suhbat' dedi" },
        { "Cyrillic, any case", "Тошкент ва ТОШКЕНТ", "Toshkent ва TOSHKENT" },
        { "Cyrillic letter outside ASCII case pairs", "Ёз келди", "Yoz келди" },
        { "removed word takes its space", "ee salom ee", "salom" },
        { "digits end words", "chat2 chat", "chat2 suhbat" },
        { "whole text", "chat", "suhbat" },
        { "nothing to do", "salom dunyo", "salom dunyo" },
        { "empty text", "", "" },
    };
    for (const ApplyCase& c : cases)
        EXPECT_EQ(Replacements::apply(c.text, kRules), c.expected) << c.label;
}

TEST(Replacements, FileLinesAreReadAloneAndBadOnesSkipped)
{
    // Comments and blank lines are passed over silently but still count as lines, so the line
    // without a tab is number 4. An empty right side, as in the "ee" line, is a valid rule; an
    // empty left side is not.
    const std::string file = "# my rules\n"
                             "TATU\tToshkent axborot texnologiyalari universiteti\r\n"
                             "\n"
                             "no tab here\n"
                             "\tnothing heard\n"
                             "a\tb\tc\n"
                             "  chat  \t  suhbat \n"
                             "tatu\tagain\n"
                             "bad\xff\tbytes\n"
                             "ee\t\n"
                             "last\tline without end";
    const Replacements::Parsed parsed = Replacements::parse(file);
    const std::vector<Replacement> expected {
        { "TATU", "Toshkent axborot texnologiyalari universiteti" },
        { "chat", "suhbat" },
        { "ee", "" },
        { "last", "line without end" },
    };
    EXPECT_EQ(parsed.rules, expected);
    // An assertion that stops the test, because the checks below index up to skipped[4].
    ASSERT_EQ(parsed.skipped.size(), 5U);
    // rfind with position 0 returns 0 only if the message starts with the given prefix.
    EXPECT_EQ(parsed.skipped[0].rfind("4-qator: ", 0), 0U) << parsed.skipped[0];
    EXPECT_EQ(parsed.skipped[1].rfind("5-qator: ", 0), 0U) << parsed.skipped[1];
    EXPECT_EQ(parsed.skipped[2].rfind("6-qator: ", 0), 0U) << parsed.skipped[2];
    EXPECT_EQ(parsed.skipped[3].rfind("8-qator: ", 0), 0U) << "the same heard word in another case";
    EXPECT_EQ(parsed.skipped[4].rfind("9-qator: ", 0), 0U) << parsed.skipped[4];
}

TEST(Replacements, FormatIsReadBackAndLeavesOutWhatNoLineHolds)
{
    // The third to fifth rules cannot be written as one line: one has no heard word, the others
    // contain a line break or a tab. The last one can, but loses its outer spaces on the way.
    const std::vector<Replacement> rules {
        { "TATU", "Toshkent axborot texnologiyalari universiteti" },
        { "ee", "" },
        { "", "nothing heard" },
        { "two\nlines", "x" },
        { "tab", "in\tside" },
        { " spaced ", " out " },
    };
    const std::string text = Replacements::format(rules);
    const std::vector<Replacement> expected {
        { "TATU", "Toshkent axborot texnologiyalari universiteti" },
        { "ee", "" },
        { "spaced", "out" },
    };
    const Replacements::Parsed parsed = Replacements::parse(text);
    EXPECT_EQ(parsed.rules, expected);
    // Nothing skipped means format itself left the three rules out, not that parse rejected them.
    EXPECT_TRUE(parsed.skipped.empty());
}

} // namespace
