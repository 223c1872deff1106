#include "platform/linux/portal/ShortcutTrigger.h"

#include "platform/KeyModifier.h"

#include <xkbcommon/xkbcommon.h>

#include <array>
#include <string_view>
#include <utility>

namespace talqo::ShortcutTrigger {

std::optional<std::string> of(std::uint32_t keysym, std::uint32_t modifiers)
{
    // Letters in lower case: Shift is named in the modifiers, and desktops
    // match the trigger against the key's unshifted symbol.
    std::array<char, 64> name {};
    if (keysym == XKB_KEY_NoSymbol || xkb_keysym_get_name(xkb_keysym_to_lower(keysym), name.data(), name.size()) <= 0)
        return std::nullopt;
    const std::string key(name.data());
    // An unnamed keysym comes back as its number, which no desktop parses.
    if (key.rfind("0x", 0) == 0)
        return std::nullopt;
    constexpr std::array<std::pair<std::uint32_t, std::string_view>, 4> kModifiers { {
        { KeyModifier::control, "CTRL" },
        { KeyModifier::alt, "ALT" },
        { KeyModifier::shift, "SHIFT" },
        { KeyModifier::super, "LOGO" },
    } };
    std::string trigger;
    for (const auto& [bit, modifier] : kModifiers) {
        if (modifiers & bit) {
            trigger += modifier;
            trigger += '+';
        }
    }
    return trigger + key;
}

} // namespace talqo::ShortcutTrigger
