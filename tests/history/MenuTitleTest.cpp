/*
 * Checks how a text becomes one menu line: line breaks and tabs turn into spaces, and the limit
 * counts what a reader sees as characters.
 */
#include "history/MenuTitle.h"

#include <gtest/gtest.h>

using namespace talqo;

TEST(MenuTitleTest, LongTextsAreCutByUserPerceivedCharacters)
{
    struct Row {
        const char* label;
        std::string text;
        std::size_t limit;
        std::string line;
    };
    // The ellipsis counts towards the limit: "salomlar" at 5 keeps four letters plus the ellipsis,
    // and the emoji row at 3 keeps emoji, space and ellipsis.
    const Row rows[] = {
        { "short stays", "salom", 5, "salom" },
        { "one over the limit", "salomlar", 5, "salo\u2026" },
        { "Cyrillic counted by letters, not bytes", "салом дунё", 6, "салом\u2026" },
        { "combining mark stays with its letter", "e\u0301e\u0301e\u0301", 3, "e\u0301e\u0301e\u0301" },
        { "cut before a combined letter", "abe\u0301d", 3, "ab\u2026" },
        { "emoji with skin tone is one", "\U0001F44D\U0001F3FD ok go", 3, "\U0001F44D\U0001F3FD \u2026" },
        { "line breaks and tabs become spaces", "bir\nikki\r\nuch\tto'rt", 40, "bir ikki uch to'rt" },
        { "empty", "", 5, "" },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.label);
        EXPECT_EQ(MenuTitle::shortened(row.text, row.limit), row.line);
    }
}
