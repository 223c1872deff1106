#include "hotkey/HotKeyConfig.h"

#include "hotkey/KeyLabel.h"

#include <array>
#include <optional>
#include <string_view>
#include <utility>

namespace talqo {

HotKeyConfig HotKeyConfig::defaultValue()
{
    return HotKeyConfig { 2, CarbonModifier::controlKey | CarbonModifier::optionKey, "D" };
}

std::string HotKeyConfig::displayString() const
{
    constexpr std::array<std::pair<std::uint32_t, std::string_view>, 4> kModifierNames { {
        { CarbonModifier::controlKey, "Ctrl" },
        { CarbonModifier::optionKey, "Alt" },
        { CarbonModifier::shiftKey, "Shift" },
        { CarbonModifier::cmdKey, "Super" },
    } };
    std::string text;
    for (const auto& [bit, name] : kModifierNames) {
        if (carbonModifiers & bit) {
            text += name;
            text += '+';
        }
    }
    // Labels stored by earlier versions name some keys with Mac glyphs.
    const std::optional<std::string_view> name = keyName(keyCode);
    return text + (name ? std::string(*name) : label);
}

} // namespace talqo
