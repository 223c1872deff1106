/*
 * Keeps settings in a map guarded by a mutex; value() and store() forward to raw() and rawSet(),
 * so both routes reach the same entries.
 */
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

std::optional<SettingsValue> MemorySettingsStore::value(std::string_view key) const
{
    // Takes no lock here, because raw() locks the mutex and std::mutex is not recursive.
    return raw(key);
}

void MemorySettingsStore::store(std::string_view key, SettingsValue value)
{
    rawSet(key, std::move(value));
}

void MemorySettingsStore::remove(std::string_view key)
{
    std::lock_guard lock(m_mutex);
    if (const auto it = m_values.find(key); it != m_values.end())
        m_values.erase(it);
}

} // namespace talqo
