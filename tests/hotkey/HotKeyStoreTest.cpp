#include "hotkey/HotKeyStore.h"

#include "FakePlatform.h"

#include <gtest/gtest.h>

using talqo::HotKeyConfig;
using talqo::SettingsValue;
namespace HotKeyStore = talqo::HotKeyStore;

namespace {

class HotKeyStoreTest : public ::testing::Test {
protected:
    talqo::test::FakePlatform platform;
};

} // namespace

TEST_F(HotKeyStoreTest, EmptyStoreGivesTheDefault)
{
    platform.settings.setInteger("hk.mods", 0x100);
    platform.settings.setString("hk.label", "X");
    EXPECT_EQ(HotKeyStore::load(), HotKeyConfig::defaultValue()) << "without a key code the others are not read";
}

TEST_F(HotKeyStoreTest, MissingModifiersAndLabel)
{
    platform.settings.setInteger("hk.keyCode", 49);
    platform.settings.setInteger("hk.mods", 768);
    const HotKeyConfig config = HotKeyStore::load();
    EXPECT_EQ(config, (HotKeyConfig { 49, 0x0300, "?" }));
    EXPECT_EQ(config.displayString(), "Shift+Super+Space") << "a named key needs no stored label";

    platform.settings.remove("hk.mods");
    EXPECT_EQ(HotKeyStore::load(), (HotKeyConfig { 49, 0, "?" }));
}

TEST_F(HotKeyStoreTest, SaveThenLoadGivesAnEqualValue)
{
    const HotKeyConfig configs[] = {
        HotKeyConfig::defaultValue(),
        { 2, 0x1000, "В" },
        { 49, 0x1B00, "Space" },
        { 0, 0, "" },
        { 4294967295u, 4294967295u, "100%" },
    };
    for (const HotKeyConfig& config : configs) {
        HotKeyStore::save(config);
        EXPECT_EQ(HotKeyStore::load(), config) << config.displayString();
    }
    EXPECT_EQ(platform.settings.raw("hk.keyCode"), SettingsValue(std::int64_t { 4294967295 }));
}

TEST_F(HotKeyStoreTest, HandEditedValues)
{
    struct Row {
        const char* label;
        SettingsValue keyCode;
        std::optional<SettingsValue> mods;
        HotKeyConfig expected;
    };
    const HotKeyConfig fallback = HotKeyConfig::defaultValue();
    const Row rows[] = {
        { "negative key code", std::int64_t { -1 }, std::int64_t { 0x1000 }, fallback },
        { "huge key code", std::int64_t { 4294967296 }, std::int64_t { 0x1000 }, fallback },
        { "negative mask", std::int64_t { 2 }, std::int64_t { -4096 }, fallback },
        { "huge mask", std::int64_t { 2 }, std::int64_t { 1 } << 40, fallback },
        { "key code beyond any integer", std::string("99999999999999999999999"), std::int64_t { 0x1000 }, fallback },
        { "negative mask beyond any integer", std::int64_t { 2 }, std::string("-99999999999999999999999"), fallback },
        { "word as key code", std::string("D"), std::int64_t { 0x1000 }, fallback },
        { "word as mask", std::int64_t { 2 }, std::string("control"), fallback },
        { "true as key code", std::string("true"), std::int64_t { 0x1000 }, fallback },
        { "digits as text", std::string(" 49 "), std::string("768"), { 49, 0x0300, "L" } },
        { "zero mask kept as stored", std::int64_t { 40 }, std::int64_t { 0 }, { 40, 0, "L" } },
    };
    for (const Row& row : rows) {
        talqo::test::FakePlatform fresh;
        fresh.settings.rawSet("hk.keyCode", row.keyCode);
        if (row.mods)
            fresh.settings.rawSet("hk.mods", *row.mods);
        fresh.settings.rawSet("hk.label", std::string("L"));
        EXPECT_EQ(HotKeyStore::load(), row.expected) << row.label;
    }
}
