#include "platform/linux/portal/ShortcutTrigger.h"
#include "platform/KeyModifier.h"

#include <gtest/gtest.h>

namespace Mod = talqo::KeyModifier;

TEST(ShortcutTriggerTest, TheHotkeyIsNamedAsDesktopsParseATrigger)
{
    struct Row {
        std::uint32_t keysym;
        std::uint32_t modifiers;
        const char* trigger;
    };
    const Row rows[] = {
        { 0x64, Mod::control | Mod::alt, "CTRL+ALT+d" },
        { 0x20, Mod::super | Mod::shift, "SHIFT+LOGO+space" },
        { 0xffc2, 0, "F5" },
        { 0x31, Mod::control, "CTRL+1" },
        { 0x2d, Mod::alt, "ALT+minus" },
        { 0xff52, Mod::control, "CTRL+Up" },
        { 0xff61, 0, "Print" },
        { 0xff13, Mod::control, "CTRL+Pause" },
        { 0xff14, Mod::alt, "ALT+Scroll_Lock" },
        { 0xffca, Mod::super, "LOGO+F13" },
        { 0xffd5, Mod::control, "CTRL+F24" },
        { 0xffb1, Mod::control | Mod::alt, "CTRL+ALT+KP_1" },
        { 0xff8d, Mod::control, "CTRL+KP_Enter" },
        { 0xffab, Mod::control, "CTRL+KP_Add" },
        { 0x44, Mod::control | Mod::shift, "CTRL+SHIFT+d" },
        { 0x6d7, Mod::control, "CTRL+Cyrillic_ve" },
        { 0x64, 0x02 | 0x10 | 0x80, "d" },
    };
    for (const Row& row : rows)
        EXPECT_EQ(talqo::ShortcutTrigger::of(row.keysym, row.modifiers), row.trigger) << row.trigger;
}

TEST(ShortcutTriggerTest, AKeysymWithoutANameHasNoTrigger)
{
    EXPECT_EQ(talqo::ShortcutTrigger::of(0, Mod::control), std::nullopt);
    EXPECT_EQ(talqo::ShortcutTrigger::of(0xff00u, Mod::control), std::nullopt);
    EXPECT_EQ(talqo::ShortcutTrigger::of(0x7fffffffu, Mod::control), std::nullopt);
}
