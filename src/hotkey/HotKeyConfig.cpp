#include "hotkey/HotKeyConfig.h"

namespace talqo {

HotKeyConfig HotKeyConfig::defaultValue()
{
    return HotKeyConfig { 2, CarbonModifier::controlKey | CarbonModifier::optionKey, "D" };
}

std::string HotKeyConfig::displayString() const
{
    std::string text;
    if (carbonModifiers & CarbonModifier::controlKey)
        text += "⌃";
    if (carbonModifiers & CarbonModifier::optionKey)
        text += "⌥";
    if (carbonModifiers & CarbonModifier::shiftKey)
        text += "⇧";
    if (carbonModifiers & CarbonModifier::cmdKey)
        text += "⌘";
    return text + label;
}

} // namespace talqo
