/*
 * Checks the label chosen for a pressed key and the reduction of an event's state to hotkey
 * modifiers. A label comes from the first source that fits: the fixed name of the keysym, then the
 * upper-cased characters, then the name given by the desktop, and at last "Key" with the keysym in
 * decimal. The modifiers are tested apart, since they do not enter the label.
 */
#include "hotkey/KeyLabel.h"

#include <gtest/gtest.h>

#include <xkbcommon/xkbcommon.h>

using talqo::KeyEvent;

namespace {

// The keysym XKB gives name; 0 for a name it does not know.
std::uint32_t keysym(const char* name)
{
    return xkb_keysym_from_name(name, XKB_KEYSYM_NO_FLAGS);
}

} // namespace

// Each key by its XKB name, so a wrong number in the table shows.
TEST(KeyLabel, NamedKeysWhateverTheCharacters)
{
    struct Row {
        const char* xkbName;
        const char* label;
    };
    // Keypad keys carry the prefix "Num+" before their own sign, so KP_Add ends up as "Num++".
    // They have separate keysyms for digits and for navigation, and both sets need entries, as in
    // KP_7 and KP_Home.
    const Row rows[] = {
        { "space", "Space" },
        { "Return", "Enter" },
        { "Tab", "Tab" },
        { "Escape", "Esc" },
        { "BackSpace", "Backspace" },
        { "Delete", "Delete" },
        { "Insert", "Insert" },
        { "Menu", "Menu" },
        { "Left", "Left" },
        { "Right", "Right" },
        { "Up", "Up" },
        { "Down", "Down" },
        { "Home", "Home" },
        { "End", "End" },
        { "Prior", "PgUp" },
        { "Next", "PgDn" },
        { "F1", "F1" },
        { "F2", "F2" },
        { "F3", "F3" },
        { "F4", "F4" },
        { "F5", "F5" },
        { "F6", "F6" },
        { "F7", "F7" },
        { "F8", "F8" },
        { "F9", "F9" },
        { "F10", "F10" },
        { "F11", "F11" },
        { "F12", "F12" },
        { "Print", "Print" },
        { "Pause", "Pause" },
        { "Scroll_Lock", "ScrollLock" },
        { "F13", "F13" },
        { "F14", "F14" },
        { "F15", "F15" },
        { "F16", "F16" },
        { "F17", "F17" },
        { "F18", "F18" },
        { "F19", "F19" },
        { "F20", "F20" },
        { "F21", "F21" },
        { "F22", "F22" },
        { "F23", "F23" },
        { "F24", "F24" },
        { "KP_0", "Num+0" },
        { "KP_1", "Num+1" },
        { "KP_2", "Num+2" },
        { "KP_3", "Num+3" },
        { "KP_4", "Num+4" },
        { "KP_5", "Num+5" },
        { "KP_6", "Num+6" },
        { "KP_7", "Num+7" },
        { "KP_8", "Num+8" },
        { "KP_9", "Num+9" },
        { "KP_Enter", "Num+Enter" },
        { "KP_Add", "Num++" },
        { "KP_Subtract", "Num+-" },
        { "KP_Multiply", "Num+*" },
        { "KP_Divide", "Num+/" },
        { "KP_Decimal", "Num+." },
        { "KP_Separator", "Num+," },
        { "KP_Equal", "Num+=" },
        { "KP_Home", "Num+Home" },
        { "KP_Left", "Num+Left" },
        { "KP_Up", "Num+Up" },
        { "KP_Right", "Num+Right" },
        { "KP_Down", "Num+Down" },
        { "KP_Prior", "Num+PgUp" },
        { "KP_Next", "Num+PgDn" },
        { "KP_End", "Num+End" },
        { "KP_Begin", "Num+Clear" },
        { "KP_Insert", "Num+Insert" },
        { "KP_Delete", "Num+Delete" },
    };
    for (const Row& row : rows) {
        // Stops at a name XKB does not know, which would otherwise test keysym 0.
        ASSERT_NE(keysym(row.xkbName), 0u) << row.xkbName;
        // Both other sources are filled with wrong answers, "x" and "Other", so a key missing from
        // the table shows up at once.
        EXPECT_EQ(
            talqo::keyLabel(KeyEvent { keysym(row.xkbName), 0, std::string("x"), std::string("Other") }), row.label)
            << row.xkbName;
    }
}

TEST(KeyLabel, CharactersIgnoringModifiersThenTheDesktopsNameThenTheKeysym)
{
    struct Row {
        const char* label;
        KeyEvent event;
        const char* expected;
    };
    // Characters that cannot be seen, such as a control or format character, are passed over like
    // missing ones, and an empty desktop name counts as none. The last resort is decimal: 0x3c
    // becomes Key60 and 0x1008ff81 becomes Key269025153.
    const Row rows[] = {
        { "d with Alt held", { 0x64, 0x08, std::string("d"), std::nullopt }, "D" },
        { "Cyrillic letter", { 0x64, 0, std::string("в"), std::nullopt }, "В" },
        { "digit", { 0x31, 0, std::string("1"), std::nullopt }, "1" },
        { "a media key named by the desktop", { 0x1008ff13, 0, std::nullopt, std::string("Volume Up") }, "Volume Up" },
        { "control character, then the desktop", { 0x1008ff81, 0, std::string("\x03"), std::string("Tools") },
            "Tools" },
        { "empty characters and no name", { 0x3c, 0, std::string(), std::nullopt }, "Key60" },
        { "an empty name", { 0x1008ff81, 0, std::nullopt, std::string() }, "Key269025153" },
        { "format character", { 0x60, 0, std::string("\u200E"), std::nullopt }, "Key96" },
    };
    for (const Row& row : rows)
        EXPECT_EQ(talqo::keyLabel(row.event), row.expected) << row.label;
}

TEST(HotkeyModifiers, KeepsTheFourModifiersAndDropsTheRest)
{
    struct Row {
        const char* label;
        std::uint32_t state;
        std::uint32_t mask;
    };
    // The result keeps just 0x01, 0x04, 0x08 and 0x40. Control and alt with both locks are 0x1e,
    // which leaves 0x0c, so a hotkey matches whatever the locks or the layout group are.
    const Row rows[] = {
        { "none", 0, 0 },
        { "caps lock and num lock (Lock, Mod2)", 0x02 | 0x10, 0 },
        { "AltGr (Mod5) and Mod3", 0x80 | 0x20, 0 },
        { "second layout group and a mouse button", 0x2000 | 0x100, 0 },
        { "control", 0x04, 0x04 },
        { "alt", 0x08, 0x08 },
        { "shift", 0x01, 0x01 },
        { "super", 0x40, 0x40 },
        { "control alt with caps lock and num lock", 0x04 | 0x08 | 0x02 | 0x10, 0x0c },
        { "all four in the second group", 0x4d | 0x2000, 0x4d },
    };
    for (const Row& row : rows)
        EXPECT_EQ(talqo::hotkeyModifiers(row.state), row.mask) << row.label;
}
