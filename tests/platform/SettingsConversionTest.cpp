#include "platform/SettingsValue.h"
#include "platform/fake/MemorySettingsStore.h"

#include <gtest/gtest.h>

using talqo::SettingsValue;
namespace conv = talqo::SettingsConversion;

struct IntegerCase {
    const char* label;
    SettingsValue value;
    std::int64_t expected;
};

TEST(SettingsConversion, IntegerReadsLikeUserDefaults)
{
    const IntegerCase cases[] = {
        { "integer", std::int64_t { 49 }, 49 },
        { "negative integer", std::int64_t { -3 }, -3 },
        { "true", true, 1 },
        { "false", false, 0 },
        { "decimal text", std::string("4096"), 4096 },
        { "text with spaces", std::string(" 12 "), 12 },
        { "text with plus", std::string("+7"), 7 },
        { "words", std::string("abc"), 0 },
        { "digits then words", std::string("12abc"), 0 },
        { "empty text", std::string(), 0 },
        { "beyond 64 bits", std::string("99999999999999999999"), 0 },
    };
    for (const auto& row : cases)
        EXPECT_EQ(conv::toInteger(row.value), row.expected) << row.label;
}

TEST(SettingsConversion, BooleanAndString)
{
    EXPECT_TRUE(conv::toBoolean(std::string("true")));
    EXPECT_TRUE(conv::toBoolean(std::string("1")));
    EXPECT_FALSE(conv::toBoolean(std::string("false")));
    EXPECT_FALSE(conv::toBoolean(std::string("nonsense")));
    EXPECT_EQ(conv::toString(std::int64_t { 2 }), "2");
    EXPECT_EQ(conv::toString(std::string("Ж")), "Ж");
}

TEST(MemorySettingsStore, MissingKeysAndRemoval)
{
    talqo::MemorySettingsStore store;
    EXPECT_FALSE(store.objectExists("hk.keyCode"));
    EXPECT_EQ(store.integer("hk.keyCode"), 0);
    EXPECT_FALSE(store.string("mic.uid").has_value());
    EXPECT_FALSE(store.boolean("didOnboard"));

    store.setString("mic.uid", "alsa_input.usb");
    store.setInteger("insert.mode", 1);
    EXPECT_EQ(store.string("mic.uid"), "alsa_input.usb");
    EXPECT_EQ(store.string("insert.mode"), "1");
    store.remove("mic.uid");
    store.remove("mic.uid");
    EXPECT_FALSE(store.objectExists("mic.uid"));
}
