#pragma once

#include "platform/SettingsStore.h"
#include "platform/SettingsValue.h"

namespace talqo {

// A settings store whose backend keeps SettingsValues: the typed reads and
// writes are derived here, so every backend converts values alike.
class ValueSettingsStore : public SettingsStore {
public:
    bool objectExists(std::string_view key) const final;
    std::int64_t integer(std::string_view key) const final;
    bool boolean(std::string_view key) const final;
    std::optional<std::string> string(std::string_view key) const final;
    void setInteger(std::string_view key, std::int64_t value) final;
    void setBoolean(std::string_view key, bool value) final;
    void setString(std::string_view key, std::string_view value) final;

protected:
    // The stored value; absent when missing.
    virtual std::optional<SettingsValue> value(std::string_view key) const = 0;
    // Stores the value durably.
    virtual void store(std::string_view key, SettingsValue value) = 0;
};

} // namespace talqo
