#include "platform/fake/MemorySettingsStore.h"

namespace talqo {

std::optional<SettingsValue> MemorySettingsStore::raw(std::string_view key) const
{
    std::lock_guard lock(m_mutex);
    const auto it = m_values.find(key);
    if (it == m_values.end())
        return std::nullopt;
    return it->second;
}

void MemorySettingsStore::rawSet(std::string_view key, SettingsValue value)
{
    std::lock_guard lock(m_mutex);
    m_values.insert_or_assign(std::string(key), std::move(value));
}

bool MemorySettingsStore::objectExists(std::string_view key) const
{
    return raw(key).has_value();
}

std::int64_t MemorySettingsStore::integer(std::string_view key) const
{
    const auto value = raw(key);
    return value ? SettingsConversion::toInteger(*value) : 0;
}

bool MemorySettingsStore::boolean(std::string_view key) const
{
    const auto value = raw(key);
    return value && SettingsConversion::toBoolean(*value);
}

std::optional<std::string> MemorySettingsStore::string(std::string_view key) const
{
    const auto value = raw(key);
    if (!value)
        return std::nullopt;
    return SettingsConversion::toString(*value);
}

void MemorySettingsStore::setInteger(std::string_view key, std::int64_t value)
{
    rawSet(key, value);
}

void MemorySettingsStore::setBoolean(std::string_view key, bool value)
{
    rawSet(key, value);
}

void MemorySettingsStore::setString(std::string_view key, std::string_view value)
{
    rawSet(key, std::string(value));
}

void MemorySettingsStore::remove(std::string_view key)
{
    std::lock_guard lock(m_mutex);
    if (const auto it = m_values.find(key); it != m_values.end())
        m_values.erase(it);
}

} // namespace talqo
