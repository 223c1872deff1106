#pragma once

#include "platform/ValueSettingsStore.h"

#include <map>
#include <mutex>

namespace talqo {

// An in-memory settings store. rawSet() plants any kind of value, as a hand
// edit of the real file would.
class MemorySettingsStore final : public ValueSettingsStore {
public:
    void remove(std::string_view key) override;

    void rawSet(std::string_view key, SettingsValue value);
    std::optional<SettingsValue> raw(std::string_view key) const;

protected:
    std::optional<SettingsValue> value(std::string_view key) const override;
    void store(std::string_view key, SettingsValue value) override;

private:
    mutable std::mutex m_mutex;
    std::map<std::string, SettingsValue, std::less<>> m_values;
};

} // namespace talqo
