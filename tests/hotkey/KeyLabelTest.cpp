#include "hotkey/KeyLabel.h"

#include <gtest/gtest.h>

using talqo::KeyEvent;
namespace Flag = talqo::EventModifierFlag;

TEST(KeyLabel, NamedKeysWhateverTheCharacters)
{
    struct Row {
        std::uint32_t code;
        const char* label;
    };
    const Row rows[] = {
        { 49, "Space" },
        { 36, "Enter" },
        { 48, "Tab" },
        { 53, "Esc" },
        { 51, "Backspace" },
        { 117, "Delete" },
        { 114, "Insert" },
        { 110, "Menu" },
        { 123, "Left" },
        { 124, "Right" },
        { 126, "Up" },
        { 125, "Down" },
        { 115, "Home" },
        { 119, "End" },
        { 116, "PgUp" },
        { 121, "PgDn" },
        { 122, "F1" },
        { 120, "F2" },
        { 99, "F3" },
        { 118, "F4" },
        { 96, "F5" },
        { 97, "F6" },
        { 98, "F7" },
        { 100, "F8" },
        { 101, "F9" },
        { 109, "F10" },
        { 103, "F11" },
        { 111, "F12" },
    };
    for (const Row& row : rows)
        EXPECT_EQ(talqo::keyLabel(KeyEvent { row.code, 0, std::string("x") }), row.label) << row.code;
}

TEST(KeyLabel, CharactersIgnoringModifiersOrTheKeyCode)
{
    struct Row {
        const char* label;
        KeyEvent event;
        const char* expected;
    };
    const Row rows[] = {
        { "D with Option held", { 2, Flag::option, std::string("d") }, "D" },
        { "Cyrillic letter", { 2, 0, std::string("в") }, "В" },
        { "digit", { 18, 0, std::string("1") }, "1" },
        { "keypad Enter is a control character", { 76, 0, std::string("\x03") }, "Key76" },
        { "empty characters", { 10, 0, std::string() }, "Key10" },
        { "no characters", { 63, Flag::function, std::nullopt }, "Key63" },
        { "format character", { 50, 0, std::string("\u200E") }, "Key50" },
    };
    for (const Row& row : rows)
        EXPECT_EQ(talqo::keyLabel(row.event), row.expected) << row.label;
}

TEST(CarbonModifiers, MapsTheFourModifiersAndIgnoresTheRest)
{
    struct Row {
        const char* label;
        std::uint32_t flags;
        std::uint32_t mask;
    };
    const Row rows[] = {
        { "none", 0, 0 },
        { "caps lock and function", Flag::capsLock | Flag::function, 0 },
        { "numeric pad and help", Flag::numericPad | Flag::help, 0 },
        { "control", Flag::control, 0x1000 },
        { "option", Flag::option, 0x0800 },
        { "shift", Flag::shift, 0x0200 },
        { "command", Flag::command, 0x0100 },
        { "control option with caps lock", Flag::control | Flag::option | Flag::capsLock, 0x1800 },
        { "all four plus device bits", Flag::control | Flag::option | Flag::shift | Flag::command | 0x1 | 0x8, 0x1B00 },
    };
    for (const Row& row : rows)
        EXPECT_EQ(talqo::carbonModifiers(row.flags), row.mask) << row.label;
}
