#include "platform/linux/portal/ShortcutTrigger.h"

#include "platform/CarbonModifier.h"
#include "platform/MacKeyCodes.h"

#include <xkbcommon/xkbcommon.h>

#include <array>
#include <memory>
#include <string_view>
#include <utility>

namespace talqo::ShortcutTrigger {
namespace {

using Context = std::unique_ptr<xkb_context, decltype(&xkb_context_unref)>;
using Keymap = std::unique_ptr<xkb_keymap, decltype(&xkb_keymap_unref)>;

// The key's unshifted symbol: the desktop matches the trigger against the
// keysym its own layout gives that key.
std::optional<std::string> keysymName(unsigned keycode)
{
    Context context(xkb_context_new(XKB_CONTEXT_NO_ENVIRONMENT_NAMES), &xkb_context_unref);
    if (!context)
        return std::nullopt;
    const xkb_rule_names names { nullptr, nullptr, "us", nullptr, nullptr };
    Keymap keymap(xkb_keymap_new_from_names(context.get(), &names, XKB_KEYMAP_COMPILE_NO_FLAGS), &xkb_keymap_unref);
    if (!keymap)
        return std::nullopt;
    const xkb_keysym_t* symbols = nullptr;
    if (xkb_keymap_key_get_syms_by_level(keymap.get(), keycode, 0, 0, &symbols) < 1)
        return std::nullopt;
    std::array<char, 64> name {};
    if (xkb_keysym_get_name(symbols[0], name.data(), name.size()) <= 0)
        return std::nullopt;
    return std::string(name.data());
}

} // namespace

std::optional<std::string> of(std::uint32_t keyCode, std::uint32_t carbonModifiers)
{
    const std::optional<unsigned> keycode = MacKeyCodes::toX11(keyCode);
    if (!keycode)
        return std::nullopt;
    std::optional<std::string> key = keysymName(*keycode);
    if (!key)
        return std::nullopt;
    constexpr std::array<std::pair<std::uint32_t, std::string_view>, 4> kModifiers { {
        { CarbonModifier::controlKey, "CTRL" },
        { CarbonModifier::optionKey, "ALT" },
        { CarbonModifier::shiftKey, "SHIFT" },
        { CarbonModifier::cmdKey, "LOGO" },
    } };
    std::string trigger;
    for (const auto& [bit, name] : kModifiers) {
        if (carbonModifiers & bit) {
            trigger += name;
            trigger += '+';
        }
    }
    return trigger + *key;
}

} // namespace talqo::ShortcutTrigger
