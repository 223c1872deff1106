#include "hotkey/HotKeyConfig.h"

#include "hotkey/KeyLabel.h"
#include "platform/Keysym.h"

#include <array>
#include <optional>
#include <string_view>
#include <utility>

namespace talqo {

HotKeyConfig HotKeyConfig::defaultValue()
{
    return HotKeyConfig { Keysym::d, KeyModifier::control | KeyModifier::alt, "D" };
}

std::string HotKeyConfig::displayString() const
{
    constexpr std::array<std::pair<std::uint32_t, std::string_view>, 4> kModifierNames { {
        { KeyModifier::control, "Ctrl" },
        { KeyModifier::alt, "Alt" },
        { KeyModifier::shift, "Shift" },
        { KeyModifier::super, "Super" },
    } };
    std::string text;
    for (const auto& [bit, name] : kModifierNames) {
        if (modifiers & bit) {
            text += name;
            text += '+';
        }
    }
    // Labels stored by earlier versions name some keys with Mac glyphs.
    const std::optional<std::string_view> name = keyName(keysym);
    return text + (name ? std::string(*name) : label);
}

} // namespace talqo
