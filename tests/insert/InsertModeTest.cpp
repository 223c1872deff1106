/*
 * Pins down the two insert modes and how the chosen one is kept in the settings. InsertModes maps
 * a mode to its number, label and name; Prefs stores the number under insert.mode and falls back
 * to fast for what it cannot use.
 */
#include "insert/InsertMode.h"
#include "insert/PrefsInsertMode.h"

#include "FakePlatform.h"

#include <gtest/gtest.h>

using talqo::InsertMode;
namespace InsertModes = talqo::InsertModes;

TEST(InsertMode, CasesRawValuesAndLabels)
{
    ASSERT_EQ(InsertModes::allCases.size(), 2u);
    // The order is fixed too, not only the set of modes.
    EXPECT_EQ(InsertModes::allCases[0], InsertMode::fast);
    EXPECT_EQ(InsertModes::allCases[1], InsertMode::slow);
    // These numbers are what the settings hold, so changing them would give stored choices another
    // meaning.
    EXPECT_EQ(InsertModes::rawValue(InsertMode::fast), 0);
    EXPECT_EQ(InsertModes::rawValue(InsertMode::slow), 1);
    EXPECT_EQ(InsertModes::label(InsertMode::fast), "Tez (clipboard orqali qo'yish) — tavsiya etiladi");
    EXPECT_EQ(InsertModes::label(InsertMode::slow), "Sekin (belgima-belgi yozish) — qo'yish ishlamasa");
    EXPECT_EQ(InsertModes::caseName(InsertMode::fast), "fast");
    EXPECT_EQ(InsertModes::caseName(InsertMode::slow), "slow");
    EXPECT_EQ(InsertModes::fromRawValue(0), InsertMode::fast);
    EXPECT_EQ(InsertModes::fromRawValue(1), InsertMode::slow);
    // An unknown number yields no mode here; choosing a fallback is left to Prefs.
    EXPECT_EQ(InsertModes::fromRawValue(2), std::nullopt);
    EXPECT_EQ(InsertModes::fromRawValue(-1), std::nullopt);
}

TEST(PrefsInsertMode, OnlyOneSelectsSlow)
{
    struct Row {
        const char* label;
        std::optional<talqo::SettingsValue> stored;
        InsertMode expected;
    };
    // Text is read as a number, so "1" selects slow, while the mode's own name does not.
    const Row rows[] = {
        { "missing", std::nullopt, InsertMode::fast },
        { "zero", std::int64_t { 0 }, InsertMode::fast },
        { "one", std::int64_t { 1 }, InsertMode::slow },
        { "two", std::int64_t { 2 }, InsertMode::fast },
        { "minus one", std::int64_t { -1 }, InsertMode::fast },
        { "text one", std::string("1"), InsertMode::slow },
        { "text slow", std::string("slow"), InsertMode::fast },
    };
    for (const Row& row : rows) {
        // Each row starts with empty settings, otherwise "missing" could see an earlier value.
        talqo::test::FakePlatform platform;
        if (row.stored)
            platform.settings.rawSet("insert.mode", *row.stored);
        EXPECT_EQ(talqo::Prefs::insertMode(), row.expected) << row.label;
    }
}

TEST(PrefsInsertMode, WritesTheRawValue)
{
    talqo::test::FakePlatform platform;
    talqo::Prefs::setInsertMode(InsertMode::slow);
    EXPECT_EQ(platform.settings.raw("insert.mode"), talqo::SettingsValue(std::int64_t { 1 }));
    EXPECT_EQ(talqo::Prefs::insertMode(), InsertMode::slow);
    talqo::Prefs::setInsertMode(InsertMode::fast);
    // Going back to fast stores an explicit 0 and does not remove the key.
    EXPECT_EQ(platform.settings.raw("insert.mode"), talqo::SettingsValue(std::int64_t { 0 }));
}
