#pragma once

#include "platform/SettingsStore.h"
#include "platform/SettingsValue.h"

#include <map>
#include <mutex>

namespace talqo {

// An in-memory settings store. rawSet() plants any kind of value, as a hand
// edit of the real file would.
class MemorySettingsStore final : public SettingsStore {
public:
    bool objectExists(std::string_view key) const override;
    std::int64_t integer(std::string_view key) const override;
    bool boolean(std::string_view key) const override;
    std::optional<std::string> string(std::string_view key) const override;
    void setInteger(std::string_view key, std::int64_t value) override;
    void setBoolean(std::string_view key, bool value) override;
    void setString(std::string_view key, std::string_view value) override;
    void remove(std::string_view key) override;

    void rawSet(std::string_view key, SettingsValue value);
    std::optional<SettingsValue> raw(std::string_view key) const;

private:
    mutable std::mutex m_mutex;
    std::map<std::string, SettingsValue, std::less<>> m_values;
};

} // namespace talqo
