#include "platform/SettingsValue.h"

#include <cctype>
#include <charconv>
#include <string_view>

namespace talqo::SettingsConversion {
namespace {

std::string_view trimmed(std::string_view text)
{
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.remove_suffix(1);
    return text;
}

} // namespace

std::optional<std::int64_t> parseInteger(std::string_view text)
{
    text = trimmed(text);
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc {} || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

std::int64_t toInteger(const SettingsValue& value)
{
    if (const auto* number = std::get_if<std::int64_t>(&value))
        return *number;
    if (const auto* flag = std::get_if<bool>(&value))
        return *flag ? 1 : 0;
    return parseInteger(std::get<std::string>(value)).value_or(0);
}

bool toBoolean(const SettingsValue& value)
{
    if (const auto* text = std::get_if<std::string>(&value)) {
        const std::string_view word = trimmed(*text);
        if (word == "true" || word == "YES" || word == "yes")
            return true;
    }
    return toInteger(value) != 0;
}

std::string toString(const SettingsValue& value)
{
    if (const auto* number = std::get_if<std::int64_t>(&value))
        return std::to_string(*number);
    if (const auto* flag = std::get_if<bool>(&value))
        return *flag ? "1" : "0";
    return std::get<std::string>(value);
}

} // namespace talqo::SettingsConversion
