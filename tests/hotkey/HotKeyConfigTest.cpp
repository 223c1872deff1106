/*
 * Checks the text shown for a hotkey and the values of the default one. The text is the modifier
 * names in a fixed order followed by the key, whose name comes from the keysym if that is a named
 * key and from the stored label otherwise.
 */
#include "hotkey/HotKeyConfig.h"

#include <gtest/gtest.h>

using talqo::HotKeyConfig;
namespace Mod = talqo::KeyModifier;

namespace {

// Not a named key, so the rows below show the label as given.
constexpr std::uint32_t kKeysymK = 0x6b;

} // namespace

TEST(HotKeyConfig, DefaultIsCtrlAltD)
{
    const HotKeyConfig config = HotKeyConfig::defaultValue();
    EXPECT_EQ(config.keysym, 0x64u);
    EXPECT_EQ(config.modifiers, 0x0cu) << "ControlMask | Mod1Mask";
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
    // Order comes from the display, not from the bits: 0x44 is 0x04 for control and 0x40 for
    // super, giving Ctrl+Super.
    const Row rows[] = {
        { "none", 0, "K" },
        { "shift and super", Mod::shift | Mod::super, "Shift+Super+K" },
        { "all four", Mod::hotkeyMask, "Ctrl+Alt+Shift+Super+K" },
        { "super and control", 0x44, "Ctrl+Super+K" },
        { "alt alone", 0x08, "Alt+K" },
        { "lock, numlock, mod3, altgr and group bits only", 0x02 | 0x10 | 0x20 | 0x80 | 0x2000, "K" },
    };
    for (const Row& row : rows)
        EXPECT_EQ((HotKeyConfig { kKeysymK, row.mods, "K" }.displayString()), row.display) << row.label;
}

// Settings written before keys had PC names keep their glyph labels.
TEST(HotKeyConfig, NamedKeysShowTheirNameWhateverLabelWasStored)
{
    struct Row {
        const char* label;
        HotKeyConfig config;
        const char* display;
    };
    // The first four rows carry labels that differ from the expected name, so a display that
    // trusted the label would fail them. The last two have a keysym without a fixed name and must
    // keep theirs.
    const Row rows[] = {
        { "Escape stored as a glyph", { 0xff1b, Mod::control, "⎋" }, "Ctrl+Esc" },
        { "Return stored as a glyph", { 0xff0d, Mod::shift, "↩" }, "Shift+Enter" },
        { "Page Down stored as a glyph", { 0xff56, Mod::control | Mod::alt, "⇟" }, "Ctrl+Alt+PgDn" },
        { "keypad Enter stored by its old code", { 0xff8d, Mod::control, "Key76" }, "Ctrl+Num+Enter" },
        { "Space as stored now", { 0x20, Mod::control, "Space" }, "Ctrl+Space" },
        { "a letter keeps its label", { 0x64, Mod::control, "В" }, "Ctrl+В" },
        { "an unknown label as loaded", { 0x64, Mod::control, "?" }, "Ctrl+?" },
    };
    for (const Row& row : rows)
        EXPECT_EQ(row.config.displayString(), row.display) << row.label;
}
