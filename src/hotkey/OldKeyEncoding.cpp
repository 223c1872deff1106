#include "hotkey/OldKeyEncoding.h"

#include "platform/KeyModifier.h"

#include <utility>

namespace talqo::OldKeyEncoding {
namespace {

// {old key code, keysym}: the symbol a US keymap (evdev rules, pc105) gives
// the key at that position, which is what the first Linux versions grabbed;
// the keypad digits as NumLock names them, and the keys a US keymap leaves
// without a symbol (F19, JIS) by their own names. Commented with the XKB
// name, and the key's Mac name where it differs.
constexpr std::pair<std::uint32_t, std::uint32_t> kKeys[] = {
    { 0, 0x0061 }, // a
    { 1, 0x0073 }, // s
    { 2, 0x0064 }, // d
    { 3, 0x0066 }, // f
    { 4, 0x0068 }, // h
    { 5, 0x0067 }, // g
    { 6, 0x007a }, // z
    { 7, 0x0078 }, // x
    { 8, 0x0063 }, // c
    { 9, 0x0076 }, // v
    { 10, 0x003c }, // less (§ (ISO))
    { 11, 0x0062 }, // b
    { 12, 0x0071 }, // q
    { 13, 0x0077 }, // w
    { 14, 0x0065 }, // e
    { 15, 0x0072 }, // r
    { 16, 0x0079 }, // y
    { 17, 0x0074 }, // t
    { 18, 0x0031 }, // 1
    { 19, 0x0032 }, // 2
    { 20, 0x0033 }, // 3
    { 21, 0x0034 }, // 4
    { 22, 0x0036 }, // 6
    { 23, 0x0035 }, // 5
    { 24, 0x003d }, // equal (=)
    { 25, 0x0039 }, // 9
    { 26, 0x0037 }, // 7
    { 27, 0x002d }, // minus (-)
    { 28, 0x0038 }, // 8
    { 29, 0x0030 }, // 0
    { 30, 0x005d }, // bracketright (])
    { 31, 0x006f }, // o
    { 32, 0x0075 }, // u
    { 33, 0x005b }, // bracketleft ([)
    { 34, 0x0069 }, // i
    { 35, 0x0070 }, // p
    { 36, 0xff0d }, // Return
    { 37, 0x006c }, // l
    { 38, 0x006a }, // j
    { 39, 0x0027 }, // apostrophe (')
    { 40, 0x006b }, // k
    { 41, 0x003b }, // semicolon (;)
    { 42, 0x005c }, // backslash
    { 43, 0x002c }, // comma (,)
    { 44, 0x002f }, // slash (/)
    { 45, 0x006e }, // n
    { 46, 0x006d }, // m
    { 47, 0x002e }, // period (.)
    { 48, 0xff09 }, // Tab
    { 49, 0x0020 }, // space
    { 50, 0x0060 }, // grave (`)
    { 51, 0xff08 }, // BackSpace
    { 53, 0xff1b }, // Escape
    { 54, 0xffec }, // Super_R (right Command)
    { 55, 0xffeb }, // Super_L (Command)
    { 56, 0xffe1 }, // Shift_L (Shift)
    { 57, 0xffe5 }, // Caps_Lock (Caps Lock)
    { 58, 0xffe9 }, // Alt_L (Option)
    { 59, 0xffe3 }, // Control_L (Control)
    { 60, 0xffe2 }, // Shift_R (right Shift)
    { 61, 0xffea }, // Alt_R (right Option)
    { 62, 0xffe4 }, // Control_R (right Control)
    { 64, 0x1008ff48 }, // XF86Launch8 (F17)
    { 65, 0xffae }, // KP_Decimal (keypad .)
    { 67, 0xffaa }, // KP_Multiply (keypad *)
    { 69, 0xffab }, // KP_Add (keypad +)
    { 71, 0xff7f }, // Num_Lock (keypad Clear)
    { 72, 0x1008ff13 }, // XF86AudioRaiseVolume (volume up)
    { 73, 0x1008ff11 }, // XF86AudioLowerVolume (volume down)
    { 74, 0x1008ff12 }, // XF86AudioMute (mute)
    { 75, 0xffaf }, // KP_Divide (keypad /)
    { 76, 0xff8d }, // KP_Enter (keypad Enter)
    { 78, 0xffad }, // KP_Subtract (keypad -)
    { 79, 0x1008ff49 }, // XF86Launch9 (F18)
    { 80, 0xffd0 }, // F19
    { 81, 0xffbd }, // KP_Equal (keypad =)
    { 82, 0xffb0 }, // KP_0 (keypad 0)
    { 83, 0xffb1 }, // KP_1 (keypad 1)
    { 84, 0xffb2 }, // KP_2 (keypad 2)
    { 85, 0xffb3 }, // KP_3 (keypad 3)
    { 86, 0xffb4 }, // KP_4 (keypad 4)
    { 87, 0xffb5 }, // KP_5 (keypad 5)
    { 88, 0xffb6 }, // KP_6 (keypad 6)
    { 89, 0xffb7 }, // KP_7 (keypad 7)
    { 90, 0x1008ffb2 }, // XF86AudioMicMute (F20)
    { 91, 0xffb8 }, // KP_8 (keypad 8)
    { 92, 0xffb9 }, // KP_9 (keypad 9)
    { 93, 0x00a5 }, // yen (JIS yen)
    { 94, 0x005f }, // underscore (JIS underscore)
    { 95, 0xffac }, // KP_Separator (JIS keypad comma)
    { 96, 0xffc2 }, // F5
    { 97, 0xffc3 }, // F6
    { 98, 0xffc4 }, // F7
    { 99, 0xffc0 }, // F3
    { 100, 0xffc5 }, // F8
    { 101, 0xffc6 }, // F9
    { 102, 0xff22 }, // Muhenkan (JIS eisu)
    { 103, 0xffc8 }, // F11
    { 104, 0xff23 }, // Henkan_Mode (JIS kana)
    { 105, 0x1008ff81 }, // XF86Tools (F13)
    { 106, 0x1008ff47 }, // XF86Launch7 (F16)
    { 107, 0x1008ff45 }, // XF86Launch5 (F14)
    { 109, 0xffc7 }, // F10
    { 110, 0xff67 }, // Menu (context menu)
    { 111, 0xffc9 }, // F12
    { 113, 0x1008ff46 }, // XF86Launch6 (F15)
    { 114, 0xff63 }, // Insert (Help (Insert))
    { 115, 0xff50 }, // Home
    { 116, 0xff55 }, // Prior (Page Up)
    { 117, 0xffff }, // Delete (forward delete)
    { 118, 0xffc1 }, // F4
    { 119, 0xff57 }, // End
    { 120, 0xffbf }, // F2
    { 121, 0xff56 }, // Next (Page Down)
    { 122, 0xffbe }, // F1
    { 123, 0xff51 }, // Left
    { 124, 0xff53 }, // Right
    { 125, 0xff54 }, // Down
    { 126, 0xff52 }, // Up
};

// Carbon's cmdKey, shiftKey, optionKey and controlKey.
constexpr std::pair<std::uint32_t, std::uint32_t> kModifiers[] = {
    { 0x0100, KeyModifier::super },
    { 0x0200, KeyModifier::shift },
    { 0x0800, KeyModifier::alt },
    { 0x1000, KeyModifier::control },
};

} // namespace

std::optional<std::uint32_t> keysymOf(std::uint32_t oldKeyCode)
{
    for (const auto& [code, keysym] : kKeys) {
        if (code == oldKeyCode)
            return keysym;
    }
    return std::nullopt;
}

std::uint32_t modifiersOf(std::uint32_t oldMask)
{
    std::uint32_t modifiers = 0;
    for (const auto& [bit, modifier] : kModifiers) {
        if (oldMask & bit)
            modifiers |= modifier;
    }
    return modifiers;
}

} // namespace talqo::OldKeyEncoding
