#include "history/HistoryFormat.h"

#include <gtest/gtest.h>

using namespace talqo;

TEST(HistoryFormatTest, TextsWithEveryEscapedCharacterComeBackWhole)
{
    const std::vector<HistoryEntry> entries = {
        { 1765000000, 2500, Script::latin, true, "salom dunyo", "take-1765000000000-42-0.wav" },
        { 1765000060, 0, Script::cyrillic, false, "биринчи\nиккинчи\tучинчи", "g\tal\\ati\n" },
        { 1765000120, 61000, Script::latin2027, true, "C:\\yo'l\\n emas\r\n\\", "" },
        { 0, 1, Script::latin, false, "g\u02BBalaba \U0001F44D\U0001F3FD", "" },
    };
    const std::string bytes = HistoryFormat::encode(entries);
    EXPECT_EQ(bytes.substr(0, bytes.find('\n')), "talqo-history 2");
    EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\n'), 5) << "one line per take";
    const HistoryFormat::Decoded decoded = HistoryFormat::decode(bytes);
    EXPECT_EQ(decoded.entries, entries);
    EXPECT_EQ(decoded.damaged, 0u);
    EXPECT_FALSE(decoded.foreign);
}

TEST(HistoryFormatTest, AFileWrittenBeforeTheKeptNameIsReadWithoutIt)
{
    const HistoryFormat::Decoded decoded
        = HistoryFormat::decode("talqo-history 1\n5\t6\tlatin\t0\tyaxshi\tkun\n7\t8\tcyrillic\t1\tтун\n");
    EXPECT_EQ(decoded.damaged, 0u);
    EXPECT_EQ(decoded.entries,
        (std::vector<HistoryEntry> {
            { 5, 6, Script::latin, false, "yaxshi\tkun", "" }, { 7, 8, Script::cyrillic, true, "тун", "" } }));
}

TEST(HistoryFormatTest, DamagedLinesCostOnlyThemselves)
{
    struct Row {
        const char* label;
        std::string line;
    };
    const Row rows[] = {
        { "too few fields", "1\t2\tlatin\t1\tmatn\n" },
        { "unknown script", "1\t2\tgreek\t1\t\tmatn\n" },
        { "inserted not 0 or 1", "1\t2\tlatin\tyes\t\tmatn\n" },
        { "negative time", "-1\t2\tlatin\t1\t\tmatn\n" },
        { "time not a number", "1x\t2\tlatin\t1\t\tmatn\n" },
        { "unknown escape", "1\t2\tlatin\t1\t\tma\\qtn\n" },
        { "unknown escape in the kept name", "1\t2\tlatin\t1\ttake\\q\tmatn\n" },
        { "lone backslash at the end", "1\t2\tlatin\t1\t\tmatn\\\n" },
        { "empty text", "1\t2\tlatin\t1\t\t\n" },
        { "empty line", "\n" },
        { "cut short without its line feed", "1\t2\tlatin\t1\t\tmat" },
    };
    const std::string good = "5\t6\tlatin\t0\ttake-5-1-0.wav\tyaxshi\n";
    for (const Row& row : rows) {
        SCOPED_TRACE(row.label);
        const bool last = row.line.back() != '\n';
        const std::string bytes = "talqo-history 2\n" + good + (last ? good + row.line : row.line + good);
        const HistoryFormat::Decoded decoded = HistoryFormat::decode(bytes);
        EXPECT_EQ(decoded.damaged, 1u);
        ASSERT_EQ(decoded.entries.size(), 2u);
        EXPECT_EQ(decoded.entries[1], (HistoryEntry { 5, 6, Script::latin, false, "yaxshi", "take-5-1-0.wav" }));
    }
}

TEST(HistoryFormatTest, AFileWithoutOurHeaderIsForeignAndAnEmptyOneIsEmpty)
{
    for (const char* bytes : { "[General]\nx=1\n", "talqo-history 3\n5\t6\tlatin\t0\t\tyaxshi\n", "\n" }) {
        SCOPED_TRACE(bytes);
        const HistoryFormat::Decoded decoded = HistoryFormat::decode(bytes);
        EXPECT_TRUE(decoded.foreign);
        EXPECT_TRUE(decoded.entries.empty());
    }
    const HistoryFormat::Decoded empty = HistoryFormat::decode("");
    EXPECT_FALSE(empty.foreign);
    EXPECT_TRUE(empty.entries.empty());
    EXPECT_TRUE(HistoryFormat::decode("talqo-history 2").entries.empty());
}
