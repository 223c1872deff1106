/*
 * Turns a pressed key into the label and modifier mask of a hotkey. keyLabel() asks keyName()
 * first, then falls back through the event's characters and the desktop's name to a number, so
 * every event gets some label. The name table is constant and nothing here keeps state, so calls
 * may come in any order.
 */
#include "hotkey/KeyLabel.h"

#include "platform/KeyModifier.h"
#include "text/Unicode.h"

#include <array>
#include <string_view>
#include <utility>

namespace talqo {
namespace {

// Keysyms as X11/keysymdef.h numbers them, named after the XKB name.
constexpr std::pair<std::uint32_t, std::string_view> kNamedKeys[] = {
    { 0x0020, "Space" }, // space
    { 0xff0d, "Enter" }, // Return
    { 0xff09, "Tab" }, // Tab
    { 0xff1b, "Esc" }, // Escape
    { 0xff08, "Backspace" }, // BackSpace
    { 0xffff, "Delete" }, // Delete
    { 0xff63, "Insert" }, // Insert
    { 0xff67, "Menu" }, // Menu
    { 0xff51, "Left" }, // Left
    { 0xff53, "Right" }, // Right
    { 0xff52, "Up" }, // Up
    { 0xff54, "Down" }, // Down
    { 0xff50, "Home" }, // Home
    { 0xff57, "End" }, // End
    { 0xff55, "PgUp" }, // Prior
    { 0xff56, "PgDn" }, // Next
    { 0xff61, "Print" }, // Print
    { 0xff13, "Pause" }, // Pause
    { 0xff14, "ScrollLock" }, // Scroll_Lock
    { 0xffbe, "F1" }, { 0xffbf, "F2" }, { 0xffc0, "F3" }, { 0xffc1, "F4" }, { 0xffc2, "F5" }, { 0xffc3, "F6" },
    { 0xffc4, "F7" }, { 0xffc5, "F8" }, { 0xffc6, "F9" }, { 0xffc7, "F10" }, { 0xffc8, "F11" }, { 0xffc9, "F12" },
    { 0xffca, "F13" }, { 0xffcb, "F14" }, { 0xffcc, "F15" }, { 0xffcd, "F16" }, { 0xffce, "F17" }, { 0xffcf, "F18" },
    { 0xffd0, "F19" }, { 0xffd1, "F20" }, { 0xffd2, "F21" }, { 0xffd3, "F22" }, { 0xffd4, "F23" }, { 0xffd5, "F24" },
    { 0xffb0, "Num+0" }, // KP_0
    { 0xffb1, "Num+1" }, { 0xffb2, "Num+2" }, { 0xffb3, "Num+3" }, { 0xffb4, "Num+4" }, { 0xffb5, "Num+5" },
    { 0xffb6, "Num+6" }, { 0xffb7, "Num+7" }, { 0xffb8, "Num+8" }, { 0xffb9, "Num+9" }, // KP_9
    { 0xff8d, "Num+Enter" }, // KP_Enter
    { 0xffab, "Num++" }, // KP_Add
    { 0xffad, "Num+-" }, // KP_Subtract
    { 0xffaa, "Num+*" }, // KP_Multiply
    { 0xffaf, "Num+/" }, // KP_Divide
    { 0xffae, "Num+." }, // KP_Decimal
    { 0xffac, "Num+," }, // KP_Separator
    { 0xffbd, "Num+=" }, // KP_Equal
    // The keypad with NumLock off.
    { 0xff95, "Num+Home" }, // KP_Home
    { 0xff96, "Num+Left" }, // KP_Left
    { 0xff97, "Num+Up" }, // KP_Up
    { 0xff98, "Num+Right" }, // KP_Right
    { 0xff99, "Num+Down" }, // KP_Down
    { 0xff9a, "Num+PgUp" }, // KP_Prior
    { 0xff9b, "Num+PgDn" }, // KP_Next
    { 0xff9c, "Num+End" }, // KP_End
    { 0xff9d, "Num+Clear" }, // KP_Begin
    { 0xff9e, "Num+Insert" }, // KP_Insert
    { 0xff9f, "Num+Delete" }, // KP_Delete
};

} // namespace

// Scans the table and takes the first match; the listed keysyms are distinct, so row order does
// not matter. The view points at a string literal and stays valid for the whole run.
std::optional<std::string_view> keyName(std::uint32_t keysym)
{
    for (const auto& [code, name] : kNamedKeys) {
        if (code == keysym)
            return name;
    }
    return std::nullopt;
}

std::string keyLabel(const KeyEvent& event)
{
    // The table goes first because characters can be ambiguous: keypad 1 (0xffb1) reads "Num+1",
    // not the "1" of the digit row.
    if (const std::optional<std::string_view> name = keyName(event.keysym))
        return std::string(*name);
    const auto& characters = event.charactersIgnoringModifiers;
    // Empty text or a control character would show nothing readable, so either one passes the
    // choice on to the next source.
    if (characters && !characters->empty() && !Unicode::hasControlCharacter(*characters))
        return Unicode::upperCased(*characters);
    if (event.desktopName && !event.desktopName->empty() && !Unicode::hasControlCharacter(*event.desktopName))
        return *event.desktopName;
    // Keysym 0x1008ff13 with no usable characters or desktop name gives "Key269025043".
    return "Key" + std::to_string(event.keysym);
}

std::uint32_t hotkeyModifiers(std::uint32_t state)
{
    // Masking gives one chord the same value whether NumLock is on or off, so stored and pressed
    // modifiers can be compared.
    return state & KeyModifier::hotkeyMask;
}

} // namespace talqo
