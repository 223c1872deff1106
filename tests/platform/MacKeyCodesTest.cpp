#include "platform/MacKeyCodes.h"

#include <gtest/gtest.h>

namespace MacKeyCodes = talqo::MacKeyCodes;

TEST(MacKeyCodes, EveryCodeRoundTrips)
{
    int known = 0;
    for (std::uint32_t mac = 0; mac < 256; ++mac) {
        const auto x11 = MacKeyCodes::toX11(mac);
        if (!x11)
            continue;
        ++known;
        EXPECT_GE(*x11, 8u) << mac;
        EXPECT_LE(*x11, 255u) << mac;
        EXPECT_EQ(MacKeyCodes::fromX11(*x11), mac) << mac;
    }
    EXPECT_GT(known, 100);
}

TEST(MacKeyCodes, KeysLandOnTheirEvdevPositions)
{
    struct Row {
        const char* label;
        std::uint32_t mac;
        unsigned x11;
    };
    const Row rows[] = {
        { "A", 0, 38 },
        { "D", 2, 40 },
        { "V", 9, 55 },
        { "Q", 12, 24 },
        { "1", 18, 10 },
        { "Return", 36, 36 },
        { "Tab", 48, 23 },
        { "Space", 49, 65 },
        { "Backspace", 51, 22 },
        { "Escape", 53, 9 },
        { "keypad Enter", 76, 104 },
        { "F1", 122, 67 },
        { "F5", 96, 71 },
        { "F12", 111, 96 },
        { "Home", 115, 110 },
        { "forward delete", 117, 119 },
        { "left", 123, 113 },
        { "right", 124, 114 },
        { "down", 125, 116 },
        { "up", 126, 111 },
    };
    for (const Row& row : rows) {
        EXPECT_EQ(MacKeyCodes::toX11(row.mac), row.x11) << row.label;
        EXPECT_EQ(MacKeyCodes::fromX11(row.x11), row.mac) << row.label;
    }
}

TEST(MacKeyCodes, UnknownCodesHaveNoTranslation)
{
    EXPECT_EQ(MacKeyCodes::toX11(52), std::nullopt);
    EXPECT_EQ(MacKeyCodes::toX11(4000000000u), std::nullopt);
    EXPECT_EQ(MacKeyCodes::fromX11(0), std::nullopt);
    EXPECT_EQ(MacKeyCodes::fromX11(255), std::nullopt);
}
