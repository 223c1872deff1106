/*
 * Checks how the hotkey is loaded from and saved to the settings, including the move from an older
 * encoding. A load prefers hk.keysym with hk.modifiers; without a keysym it converts hk.keyCode
 * and hk.mods, and stores the result together with a version mark. Values that cannot be read give
 * the default as a whole, and a mark from a newer version stops a load from writing. The tests put
 * raw values into a FakePlatform, call HotKeyStore, which finds the settings by itself, and then
 * compare both the returned value and the raw keys.
 */
#include "hotkey/HotKeyStore.h"

#include "FakePlatform.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

#include <xkbcommon/xkbcommon.h>

using talqo::HotKeyConfig;
using talqo::SettingsValue;
namespace HotKeyStore = talqo::HotKeyStore;
namespace Mod = talqo::KeyModifier;

namespace {

// Holds the keys of both encodings plus the version mark; hk.label is shared by the two. A new
// hotkey setting has to be added here, or the checks that a load writes nothing will not notice
// it.
constexpr const char* kKeys[] = { "settingsVersion", "hk.keysym", "hk.modifiers", "hk.label", "hk.keyCode", "hk.mods" };

std::uint32_t keysym(const char* name)
{
    // Gives 0 for a name XKB does not know.
    return xkb_keysym_from_name(name, XKB_KEYSYM_NO_FLAGS);
}

SettingsValue number(std::int64_t value)
{
    // The parameter has already turned the argument into a 64-bit integer, so int and unsigned
    // arguments compare equal to stored integers of the same value.
    return value;
}

class HotKeyStoreTest : public ::testing::Test {
protected:
    // Every key the hotkey's settings may hold, to see what a load wrote.
    std::map<std::string, std::optional<SettingsValue>> snapshot() const
    {
        std::map<std::string, std::optional<SettingsValue>> values;
        // A missing key is recorded as nullopt, so comparing two snapshots also shows keys that
        // were added or removed.
        for (const char* key : kKeys)
            values[key] = platform.settings.raw(key);
        return values;
    }

    talqo::test::FakePlatform platform;
};

} // namespace

TEST_F(HotKeyStoreTest, EmptyStoreGivesTheDefaultAndWritesNothing)
{
    platform.settings.setInteger("hk.modifiers", 0x40);
    platform.settings.setString("hk.label", "X");
    const auto before = snapshot();
    EXPECT_EQ(HotKeyStore::load(), HotKeyConfig::defaultValue()) << "without a keysym the others are not read";
    // The comparison covers settingsVersion too: with no old key code there is nothing to migrate,
    // and not even the mark is written.
    EXPECT_EQ(snapshot(), before);
}

TEST_F(HotKeyStoreTest, MissingModifiersAndLabel)
{
    platform.settings.setInteger("hk.keysym", 0x20);
    platform.settings.setInteger("hk.modifiers", Mod::shift | Mod::super);
    const HotKeyConfig config = HotKeyStore::load();
    // 0x01 for shift and 0x40 for super make 0x41. The absent label is read as "?".
    EXPECT_EQ(config, (HotKeyConfig { 0x20, 0x41, "?" }));
    EXPECT_EQ(config.displayString(), "Shift+Super+Space") << "a named key needs no stored label";

    platform.settings.remove("hk.modifiers");
    // An absent mask means no modifiers, unlike an unreadable one, which gives the default hotkey.
    EXPECT_EQ(HotKeyStore::load(), (HotKeyConfig { 0x20, 0, "?" }));
}

TEST_F(HotKeyStoreTest, SaveThenLoadGivesAnEqualValue)
{
    // The configurations share one store, so each save has to replace what the one before left.
    // The zero keysym shows that a stored 0 differs from a missing key, and 4294967295 is the
    // largest value 32 unsigned bits hold.
    const HotKeyConfig configs[] = {
        HotKeyConfig::defaultValue(),
        { 0x64, Mod::control, "В" },
        { 0x20, Mod::hotkeyMask, "Space" },
        { 0xff61, Mod::super, "Print" },
        { 0, 0, "" },
        { 4294967295u, 4294967295u, "100%" },
    };
    for (const HotKeyConfig& config : configs) {
        HotKeyStore::save(config);
        EXPECT_EQ(HotKeyStore::load(), config) << config.displayString();
    }
    // The last configuration is still stored. Its keysym must be kept as a positive 64-bit number;
    // narrowed to a signed 32-bit one it would become -1, which a load rejects.
    EXPECT_EQ(platform.settings.raw("hk.keysym"), number(4294967295));
    EXPECT_EQ(platform.settings.raw("settingsVersion"), number(HotKeyStore::kSettingsVersion));
}

TEST_F(HotKeyStoreTest, HandEditedValues)
{
    struct Row {
        const char* label;
        SettingsValue keysym;
        std::optional<SettingsValue> mods;
        HotKeyConfig expected;
    };
    const HotKeyConfig fallback = HotKeyConfig::defaultValue();
    // Keysym and mask must each fit 32 unsigned bits: 4294967296 is one too many. One bad value
    // discards the good one beside it and the label as well, so no half-read hotkey results. Text
    // is accepted if it holds a number, even with spaces around it: " 32 " gives 0x20 and "65"
    // gives 0x41.
    const Row rows[] = {
        { "negative keysym", number(-1), number(0x04), fallback },
        { "huge keysym", number(4294967296), number(0x04), fallback },
        { "negative mask", number(0x64), number(-4096), fallback },
        { "huge mask", number(0x64), number(std::int64_t { 1 } << 40), fallback },
        { "keysym beyond any integer", std::string("99999999999999999999999"), number(0x04), fallback },
        { "negative mask beyond any integer", number(0x64), std::string("-99999999999999999999999"), fallback },
        { "word as keysym", std::string("d"), number(0x04), fallback },
        { "word as mask", number(0x64), std::string("control"), fallback },
        { "true as keysym", std::string("true"), number(0x04), fallback },
        { "digits as text", std::string(" 32 "), std::string("65"), { 0x20, 0x41, "L" } },
        { "zero mask kept as stored", number(0x6b), number(0), { 0x6b, 0, "L" } },
    };
    for (const Row& row : rows) {
        // A new platform for each row keeps values of the previous row out. While it lives,
        // HotKeyStore has to work on its settings and not on the fixture's.
        talqo::test::FakePlatform fresh;
        fresh.settings.rawSet("hk.keysym", row.keysym);
        if (row.mods)
            fresh.settings.rawSet("hk.modifiers", *row.mods);
        fresh.settings.rawSet("hk.label", std::string("L"));
        EXPECT_EQ(HotKeyStore::load(), row.expected) << row.label;
    }
}

// Every key code of the first version's encoding lands on the keysym of the
// key at its place, named here as XKB names it.
TEST_F(HotKeyStoreTest, OldKeyCodesAreCarriedOverToTheirKeysyms)
{
    struct Row {
        std::uint32_t oldCode;
        const char* xkbName;
    };
    // Code 0 is a real key, the letter a, so it must not be taken for a missing value. The numbers
    // have gaps; 52, for instance, names no key and is used further down as an unreadable code.
    const Row rows[] = {
        { 0, "a" },
        { 1, "s" },
        { 2, "d" },
        { 3, "f" },
        { 4, "h" },
        { 5, "g" },
        { 6, "z" },
        { 7, "x" },
        { 8, "c" },
        { 9, "v" },
        { 10, "less" },
        { 11, "b" },
        { 12, "q" },
        { 13, "w" },
        { 14, "e" },
        { 15, "r" },
        { 16, "y" },
        { 17, "t" },
        { 18, "1" },
        { 19, "2" },
        { 20, "3" },
        { 21, "4" },
        { 22, "6" },
        { 23, "5" },
        { 24, "equal" },
        { 25, "9" },
        { 26, "7" },
        { 27, "minus" },
        { 28, "8" },
        { 29, "0" },
        { 30, "bracketright" },
        { 31, "o" },
        { 32, "u" },
        { 33, "bracketleft" },
        { 34, "i" },
        { 35, "p" },
        { 36, "Return" },
        { 37, "l" },
        { 38, "j" },
        { 39, "apostrophe" },
        { 40, "k" },
        { 41, "semicolon" },
        { 42, "backslash" },
        { 43, "comma" },
        { 44, "slash" },
        { 45, "n" },
        { 46, "m" },
        { 47, "period" },
        { 48, "Tab" },
        { 49, "space" },
        { 50, "grave" },
        { 51, "BackSpace" },
        { 53, "Escape" },
        { 54, "Super_R" },
        { 55, "Super_L" },
        { 56, "Shift_L" },
        { 57, "Caps_Lock" },
        { 58, "Alt_L" },
        { 59, "Control_L" },
        { 60, "Shift_R" },
        { 61, "Alt_R" },
        { 62, "Control_R" },
        { 64, "XF86Launch8" },
        { 65, "KP_Decimal" },
        { 67, "KP_Multiply" },
        { 69, "KP_Add" },
        { 71, "Num_Lock" },
        { 72, "XF86AudioRaiseVolume" },
        { 73, "XF86AudioLowerVolume" },
        { 74, "XF86AudioMute" },
        { 75, "KP_Divide" },
        { 76, "KP_Enter" },
        { 78, "KP_Subtract" },
        { 79, "XF86Launch9" },
        { 80, "F19" },
        { 81, "KP_Equal" },
        { 82, "KP_0" },
        { 83, "KP_1" },
        { 84, "KP_2" },
        { 85, "KP_3" },
        { 86, "KP_4" },
        { 87, "KP_5" },
        { 88, "KP_6" },
        { 89, "KP_7" },
        { 90, "XF86AudioMicMute" },
        { 91, "KP_8" },
        { 92, "KP_9" },
        { 93, "yen" },
        { 94, "underscore" },
        { 95, "KP_Separator" },
        { 96, "F5" },
        { 97, "F6" },
        { 98, "F7" },
        { 99, "F3" },
        { 100, "F8" },
        { 101, "F9" },
        { 102, "Muhenkan" },
        { 103, "F11" },
        { 104, "Henkan_Mode" },
        { 105, "XF86Tools" },
        { 106, "XF86Launch7" },
        { 107, "XF86Launch5" },
        { 109, "F10" },
        { 110, "Menu" },
        { 111, "F12" },
        { 113, "XF86Launch6" },
        { 114, "Insert" },
        { 115, "Home" },
        { 116, "Prior" },
        { 117, "Delete" },
        { 118, "F4" },
        { 119, "End" },
        { 120, "F2" },
        { 121, "Next" },
        { 122, "F1" },
        { 123, "Left" },
        { 124, "Right" },
        { 125, "Down" },
        { 126, "Up" },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.xkbName);
        talqo::test::FakePlatform fresh;
        fresh.settings.rawSet("hk.keyCode", number(row.oldCode));
        // 0x1000 is control and 0x0800 is alt in the old mask, so 0x1800 becomes 0x04 | 0x08 =
        // 0x0c.
        fresh.settings.rawSet("hk.mods", number(0x1800));
        fresh.settings.rawSet("hk.label", std::string("L"));
        const std::uint32_t expected = keysym(row.xkbName);
        // Guards the table itself: a misspelt XKB name would give 0 and make the comparisons below
        // meaningless. Being an ASSERT, it ends the whole test and not just this row.
        ASSERT_NE(expected, 0u);
        EXPECT_EQ(HotKeyStore::load(), (HotKeyConfig { expected, Mod::control | Mod::alt, "L" }));
        // The load has stored what it converted, so later loads find the new keys and need no
        // conversion.
        EXPECT_EQ(fresh.settings.raw("hk.keysym"), number(expected));
        EXPECT_EQ(fresh.settings.raw("hk.modifiers"), number(0x0c));
        EXPECT_EQ(fresh.settings.raw("settingsVersion"), number(HotKeyStore::kSettingsVersion));
        EXPECT_EQ(fresh.settings.raw("hk.keyCode"), number(row.oldCode)) << "kept for an older version";
    }
}

TEST_F(HotKeyStoreTest, OldModifierMasksAreCarriedOver)
{
    struct Row {
        const char* label;
        std::int64_t oldMask;
        std::uint32_t modifiers;
        const char* display;
    };
    // Each old bit maps to one new bit: 0x1B00 is 0x1000, 0x0800, 0x0200 and 0x0100, which become
    // 0x04, 0x08, 0x01 and 0x40, together 0x4d. The last row sets bits outside those four, and
    // they must vanish instead of spoiling the mask.
    const Row rows[] = {
        { "control option (the default)", 0x1800, 0x0c, "Ctrl+Alt+D" },
        { "command", 0x0100, 0x40, "Super+D" },
        { "shift", 0x0200, 0x01, "Shift+D" },
        { "shift command", 0x0300, 0x41, "Shift+Super+D" },
        { "all four", 0x1B00, 0x4d, "Ctrl+Alt+Shift+Super+D" },
        { "none", 0, 0, "D" },
        { "Carbon bits that are no modifier", 0x00FF | 0x0400 | 0x2000, 0, "D" },
    };
    for (const Row& row : rows) {
        talqo::test::FakePlatform fresh;
        // Code 2 is the letter d, which has no fixed name, so the display ends in the stored
        // label.
        fresh.settings.rawSet("hk.keyCode", number(2));
        fresh.settings.rawSet("hk.mods", number(row.oldMask));
        fresh.settings.rawSet("hk.label", std::string("D"));
        const HotKeyConfig config = HotKeyStore::load();
        EXPECT_EQ(config.modifiers, row.modifiers) << row.label;
        EXPECT_EQ(config.displayString(), row.display) << row.label;
    }
}

TEST_F(HotKeyStoreTest, OldValuesThatCannotBeReadGiveTheDefaultAndAreKept)
{
    struct Row {
        const char* label;
        SettingsValue keyCode;
        std::optional<SettingsValue> mods;
        std::optional<SettingsValue> labelValue;
        HotKeyConfig expected;
    };
    const HotKeyConfig fallback = HotKeyConfig::defaultValue();
    // The code and the mask have to be readable together: code 2 is valid, yet the word beside it
    // as mask gives the default. Absence is milder, as the last row shows: code 49 is space, the
    // missing mask counts as 0 and the missing label as "?".
    const Row rows[] = {
        { "a code that names no key", number(52), number(0x1000), std::string("L"), fallback },
        { "a word as key code", std::string("D"), number(0x1000), std::string("L"), fallback },
        { "a negative key code", number(-2), number(0x1000), std::string("L"), fallback },
        { "a word as mask", number(2), std::string("control"), std::string("L"), fallback },
        { "no mask, no label", number(49), std::nullopt, std::nullopt, { 0x20, 0, "?" } },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.label);
        talqo::test::FakePlatform fresh;
        fresh.settings.rawSet("hk.keyCode", row.keyCode);
        if (row.mods)
            fresh.settings.rawSet("hk.mods", *row.mods);
        if (row.labelValue)
            fresh.settings.rawSet("hk.label", *row.labelValue);
        EXPECT_EQ(HotKeyStore::load(), row.expected);
        EXPECT_EQ(fresh.settings.raw("hk.keyCode"), row.keyCode) << "nothing lost";
        // For the row without a mask this expects nullopt, so a load may not fill in the missing
        // old key either.
        EXPECT_EQ(fresh.settings.raw("hk.mods"), row.mods);
        // The mark is set even after a failed conversion, while the old values stay in place.
        EXPECT_EQ(fresh.settings.raw("settingsVersion"), number(HotKeyStore::kSettingsVersion)) << "tried once";
        // Only the rows that could not be read expect the default here. The readable last row is
        // left out because its keysym may be stored.
        if (row.expected == fallback) {
            EXPECT_EQ(fresh.settings.raw("hk.keysym"), std::nullopt) << "no default written over it";
        }
    }
}

TEST_F(HotKeyStoreTest, TheMigrationRunsOnceAndTheNewKeysWin)
{
    platform.settings.rawSet("hk.keyCode", number(2));
    platform.settings.rawSet("hk.mods", number(0x1800));
    platform.settings.rawSet("hk.label", std::string("D"));
    // This first load converts the old keys; code 2 with 0x1800 happens to equal the default.
    ASSERT_EQ(HotKeyStore::load(), HotKeyConfig::defaultValue());
    // An older version run meanwhile changes only its own keys.
    platform.settings.rawSet("hk.keyCode", number(3));
    // Code 3 is the letter f, so a second conversion would show up as keysym 0x66.
    EXPECT_EQ(HotKeyStore::load(), HotKeyConfig::defaultValue());

    // Unlike a load, which keeps the old keys, an explicit save removes them, since they no longer
    // describe the chosen hotkey.
    HotKeyStore::save(HotKeyConfig { 0xff61, Mod::control, "Print" });
    EXPECT_EQ(platform.settings.raw("hk.keyCode"), std::nullopt)
        << "an older version shows its default, not a stale key";
    EXPECT_EQ(platform.settings.raw("hk.mods"), std::nullopt);
    EXPECT_EQ(HotKeyStore::load(), (HotKeyConfig { 0xff61, Mod::control, "Print" }));
}

TEST_F(HotKeyStoreTest, SettingsOfANewerVersionAreReadAndNeverRewrittenByALoad)
{
    struct Row {
        const char* label;
        SettingsValue version;
        std::vector<std::pair<const char*, SettingsValue>> stored;
        HotKeyConfig expected;
    };
    // Old keys are still converted for the returned value, but the result is not stored: code 49
    // with 0x1000 is read as 0x20 with 0x04. A mark that is not a number is treated like a newer
    // one, so code 3 gives 0x66 and the settings stay as they were.
    const Row rows[] = {
        { "newer, with the keys of this version", number(3),
            { { "hk.keysym", number(0xff61) }, { "hk.modifiers", number(0x40) }, { "hk.label", std::string("P") } },
            { 0xff61, 0x40, "P" } },
        { "newer, with only the old keys", number(3),
            { { "hk.keyCode", number(49) }, { "hk.mods", number(0x1000) }, { "hk.label", std::string("Space") } },
            { 0x20, 0x04, "Space" } },
        { "newer, with old keys that cannot be read", number(7), { { "hk.keyCode", std::string("D") } },
            HotKeyConfig::defaultValue() },
        { "a mark that is no number", std::string("next"), { { "hk.keyCode", number(3) } }, { 0x66, 0, "?" } },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.label);
        talqo::test::FakePlatform fresh;
        // The mark goes in before the first load, because the load decides by it whether it may
        // write.
        fresh.settings.rawSet("settingsVersion", row.version);
        for (const auto& [key, value] : row.stored)
            fresh.settings.rawSet(key, value);
        std::map<std::string, std::optional<SettingsValue>> before;
        // Reads from fresh directly, as snapshot looks at the fixture's platform.
        for (const char* key : kKeys)
            before[key] = fresh.settings.raw(key);
        EXPECT_EQ(HotKeyStore::load(), row.expected);
        // Going key by key names the setting that changed, and an absent key has to stay absent.
        for (const char* key : kKeys)
            EXPECT_EQ(fresh.settings.raw(key), before[key]) << key;
    }
}

TEST_F(HotKeyStoreTest, SavingNeverLowersANewerVersionMark)
{
    platform.settings.rawSet("settingsVersion", number(5));
    HotKeyStore::save(HotKeyConfig::defaultValue());
    // Save sets the mark when the store has none, as the round trip above shows, but leaves a
    // higher one as it is.
    EXPECT_EQ(platform.settings.raw("settingsVersion"), number(5));
    EXPECT_EQ(HotKeyStore::load(), HotKeyConfig::defaultValue());
}
