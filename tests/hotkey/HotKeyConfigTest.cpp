#include "hotkey/HotKeyConfig.h"

#include <gtest/gtest.h>

using talqo::HotKeyConfig;

TEST(HotKeyConfig, DefaultIsControlOptionD)
{
    const HotKeyConfig config = HotKeyConfig::defaultValue();
    EXPECT_EQ(config.keyCode, 2u);
    EXPECT_EQ(config.carbonModifiers, 0x1800u);
    EXPECT_EQ(config.label, "D");
    EXPECT_EQ(config.displayString(), "⌃⌥D");
}

TEST(HotKeyConfig, DisplayStringOrdersGlyphsAndIgnoresOtherBits)
{
    struct Row {
        const char* label;
        std::uint32_t mods;
        const char* display;
    };
    const Row rows[] = {
        { "none", 0, "K" },
        { "shift and command", 0x0300, "⇧⌘K" },
        { "all four", 0x1B00, "⌃⌥⇧⌘K" },
        { "command and control", 0x1100, "⌃⌘K" },
        { "option alone", 0x0800, "⌥K" },
        { "unknown bits only", 0x00FF | 0x0400 | 0x2000, "K" },
    };
    for (const Row& row : rows)
        EXPECT_EQ((HotKeyConfig { 40, row.mods, "K" }.displayString()), row.display) << row.label;
}
