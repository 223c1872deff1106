#include "platform/linux/portal/ShortcutTrigger.h"
#include "platform/CarbonModifier.h"

#include <gtest/gtest.h>

namespace CarbonModifier = talqo::CarbonModifier;

TEST(ShortcutTriggerTest, TheHotkeyIsNamedAsDesktopsParseATrigger)
{
    struct Row {
        std::uint32_t keyCode;
        std::uint32_t modifiers;
        const char* trigger;
    };
    const Row rows[] = {
        { 2, CarbonModifier::controlKey | CarbonModifier::optionKey, "CTRL+ALT+d" },
        { 49, CarbonModifier::cmdKey | CarbonModifier::shiftKey, "SHIFT+LOGO+space" },
        { 96, 0, "F5" },
        { 18, CarbonModifier::controlKey, "CTRL+1" },
        { 27, CarbonModifier::optionKey, "ALT+minus" },
        { 126, CarbonModifier::controlKey, "CTRL+Up" },
    };
    for (const Row& row : rows)
        EXPECT_EQ(talqo::ShortcutTrigger::of(row.keyCode, row.modifiers), row.trigger) << row.trigger;
}

TEST(ShortcutTriggerTest, AKeyWithoutAPositionHasNoTrigger)
{
    EXPECT_EQ(talqo::ShortcutTrigger::of(52, CarbonModifier::controlKey), std::nullopt);
}
