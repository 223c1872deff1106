#include "hotkey/KeyLabel.h"

#include "hotkey/HotKeyConfig.h"
#include "text/Unicode.h"

#include <array>
#include <string_view>
#include <utility>

namespace talqo {
namespace {

constexpr std::array<std::pair<std::uint32_t, std::string_view>, 28> kNamedKeys { {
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
} };

} // namespace

std::optional<std::string_view> keyName(std::uint32_t keyCode)
{
    for (const auto& [code, name] : kNamedKeys) {
        if (code == keyCode)
            return name;
    }
    return std::nullopt;
}

std::string keyLabel(const KeyEvent& event)
{
    if (const std::optional<std::string_view> name = keyName(event.keyCode))
        return std::string(*name);
    const auto& characters = event.charactersIgnoringModifiers;
    if (characters && !characters->empty() && !Unicode::hasControlCharacter(*characters))
        return Unicode::upperCased(*characters);
    return "Key" + std::to_string(event.keyCode);
}

std::uint32_t carbonModifiers(std::uint32_t modifierFlags)
{
    std::uint32_t mask = 0;
    if (modifierFlags & EventModifierFlag::control)
        mask |= CarbonModifier::controlKey;
    if (modifierFlags & EventModifierFlag::option)
        mask |= CarbonModifier::optionKey;
    if (modifierFlags & EventModifierFlag::shift)
        mask |= CarbonModifier::shiftKey;
    if (modifierFlags & EventModifierFlag::command)
        mask |= CarbonModifier::cmdKey;
    return mask;
}

} // namespace talqo
