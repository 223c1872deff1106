/*
 * Checks how the personal dictionary is read from text, written back, merged and cut down to a
 * prompt for the model. One rule runs through the cases: the order of the entries is their age,
 * oldest first, so an entry given again moves to the end and a prompt that is too long loses its
 * front. Token counts come from a function the caller passes in, here wordsAndCommas().
 */
#include "words/PersonalDictionary.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

namespace PersonalDictionary = talqo::PersonalDictionary;

using Entries = std::vector<std::string>;

// One token per word and per comma, as a stand-in for the model's vocabulary.
int wordsAndCommas(std::string_view text)
{
    // Counts a word at its first byte, so the further bytes of a letter like ʻ add nothing. "TATU,
    // Mirzo" gives 3: two words and a comma.
    int count = 0;
    bool inWord = false;
    for (const char c : text) {
        if (c == ',') {
            ++count;
            inWord = false;
        } else if (c == ' ') {
            inWord = false;
        } else if (!inWord) {
            ++count;
            inWord = true;
        }
    }
    return count;
}

TEST(PersonalDictionary, FileLinesAreTrimmedAndBadOnesSkippedAlone)
{
    const std::string file = "Toshkent\r\n"
                             "  TATU  \n"
                             "\n"
                             "# a comment\n"
                             "bad\xc3\n"
                             "Samarqand\n"
        + std::string(PersonalDictionary::kLongestEntry + 1, 'x') + "\n" + "Toshkent\n" + "Oʻzbekiston";
    const PersonalDictionary::Parsed parsed = PersonalDictionary::parse(file);
    EXPECT_EQ(parsed.entries, (Entries { "TATU", "Samarqand", "Toshkent", "Oʻzbekiston" }))
        << "an entry given again counts as added last";
    ASSERT_EQ(parsed.skipped.size(), 2U);
    EXPECT_EQ(parsed.skipped[0].rfind("5-qator: ", 0), 0U);
    EXPECT_EQ(parsed.skipped[1].rfind("7-qator: ", 0), 0U);
    EXPECT_EQ(PersonalDictionary::parse(PersonalDictionary::format(parsed.entries)).entries, parsed.entries);
    // Entries that parse() would not give back unchanged are left out, so only "ok" is written.
    EXPECT_EQ(PersonalDictionary::format({ "ok", "two\nlines", "", " spaced", "#tag", "tab\there" }), "ok\n");
}

TEST(PersonalDictionary, ImportedEntriesComeLast)
{
    EXPECT_EQ(PersonalDictionary::merged({ "a", "b", "c" }, { "d", "a" }), (Entries { "b", "c", "d", "a" }));
}

TEST(PersonalDictionary, PromptKeepsTheMostRecentEntriesThatFit)
{
    const Entries entries { "Toshkent", "TATU", "Mirzo Ulugʻbek", "Samarqand" };
    struct Case {
        const char* label;
        int limit;
        std::string text;
        std::size_t kept;
    };
    // Tokens: "Samarqand" 1, "Mirzo Ulugʻbek, Samarqand" 4, "TATU, …" 6, "Toshkent, …" 8.
    const Case cases[] {
        { "all fit", 8, "Toshkent, TATU, Mirzo Ulugʻbek, Samarqand", 4 },
        { "one token short drops the oldest", 7, "TATU, Mirzo Ulugʻbek, Samarqand", 3 },
        { "a multi-word entry fits whole or not at all", 3, "Samarqand", 1 },
        { "nothing fits", 0, "", 0 },
    };
    for (const Case& c : cases) {
        const PersonalDictionary::Prompt prompt = PersonalDictionary::prompt(entries, wordsAndCommas, c.limit);
        EXPECT_EQ(prompt.text, c.text) << c.label;
        EXPECT_EQ(prompt.kept, c.kept) << c.label;
        EXPECT_EQ(prompt.total, entries.size()) << c.label;
    }
    // Minus one is below any limit, so a plain comparison would let every entry in. It has to be
    // taken as a failed count.
    const auto unknown = [](std::string_view) { return -1; };
    EXPECT_EQ(PersonalDictionary::prompt(entries, unknown, 100).kept, 0U) << "a model that cannot count gets none";
    EXPECT_EQ(PersonalDictionary::prompt({}, wordsAndCommas, 100).text, "");
}

TEST(PersonalDictionary, PromptLimitIsHalfTheTextContextLessOne)
{
    // 448 / 2 - 1 is 223. For 1 and 0 the same sum gives -1, and the limit stops at 0 instead.
    EXPECT_EQ(PersonalDictionary::promptTokenLimit(448), 223);
    EXPECT_EQ(PersonalDictionary::promptTokenLimit(1), 0);
    EXPECT_EQ(PersonalDictionary::promptTokenLimit(0), 0);
}

} // namespace
