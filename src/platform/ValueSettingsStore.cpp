#include "platform/ValueSettingsStore.h"

namespace talqo {

bool ValueSettingsStore::objectExists(std::string_view key) const
{
    return value(key).has_value();
}

std::int64_t ValueSettingsStore::integer(std::string_view key) const
{
    const auto stored = value(key);
    return stored ? SettingsConversion::toInteger(*stored) : 0;
}

bool ValueSettingsStore::boolean(std::string_view key) const
{
    const auto stored = value(key);
    return stored && SettingsConversion::toBoolean(*stored);
}

std::optional<std::string> ValueSettingsStore::string(std::string_view key) const
{
    const auto stored = value(key);
    if (!stored)
        return std::nullopt;
    return SettingsConversion::toString(*stored);
}

void ValueSettingsStore::setInteger(std::string_view key, std::int64_t value)
{
    store(key, value);
}

void ValueSettingsStore::setBoolean(std::string_view key, bool value)
{
    store(key, value);
}

void ValueSettingsStore::setString(std::string_view key, std::string_view value)
{
    store(key, std::string(value));
}

} // namespace talqo
