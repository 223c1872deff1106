#include "hotkey/HotKeyConfig.h"

#include <gtest/gtest.h>

using talqo::HotKeyConfig;

TEST(HotKeyConfig, DefaultIsControlOptionD)
{
    const HotKeyConfig config = HotKeyConfig::defaultValue();
    EXPECT_EQ(config.keyCode, 2u);
    EXPECT_EQ(config.carbonModifiers, 0x1800u);
    EXPECT_EQ(config.label, "D");
    EXPECT_EQ(config.displayString(), "Ctrl+Alt+D");
}

TEST(HotKeyConfig, DisplayStringNamesTheModifiersInPcOrderAndIgnoresOtherBits)
{
    struct Row {
        const char* label;
        std::uint32_t mods;
        const char* display;
    };
    const Row rows[] = {
        { "none", 0, "K" },
        { "shift and command", 0x0300, "Shift+Super+K" },
        { "all four", 0x1B00, "Ctrl+Alt+Shift+Super+K" },
        { "command and control", 0x1100, "Ctrl+Super+K" },
        { "option alone", 0x0800, "Alt+K" },
        { "unknown bits only", 0x00FF | 0x0400 | 0x2000, "K" },
    };
    for (const Row& row : rows)
        EXPECT_EQ((HotKeyConfig { 40, row.mods, "K" }.displayString()), row.display) << row.label;
}

// Settings written before keys had PC names keep their glyph labels.
TEST(HotKeyConfig, NamedKeysShowTheirNameWhateverLabelWasStored)
{
    struct Row {
        const char* label;
        HotKeyConfig config;
        const char* display;
    };
    const Row rows[] = {
        { "Escape stored as a glyph", { 53, 0x1000, "⎋" }, "Ctrl+Esc" },
        { "Return stored as a glyph", { 36, 0x0200, "↩" }, "Shift+Enter" },
        { "Page Down stored as a glyph", { 121, 0x1800, "⇟" }, "Ctrl+Alt+PgDn" },
        { "Space as stored now", { 49, 0x1000, "Space" }, "Ctrl+Space" },
        { "a letter keeps its label", { 2, 0x1000, "В" }, "Ctrl+В" },
        { "an unknown label as loaded", { 2, 0x1000, "?" }, "Ctrl+?" },
    };
    for (const Row& row : rows)
        EXPECT_EQ(row.config.displayString(), row.display) << row.label;
}
