#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace talqo {

// The user's persistent settings, with the semantics of a user-defaults store.
class SettingsStore {
public:
    SettingsStore() = default;
    virtual ~SettingsStore() = default;
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    // Whether any value is stored under key.
    virtual bool objectExists(std::string_view key) const = 0;
    // The value as an integer; 0 when missing or not convertible.
    virtual std::int64_t integer(std::string_view key) const = 0;
    // The value as a Boolean; false when missing or not convertible.
    virtual bool boolean(std::string_view key) const = 0;
    // The value as a string (numbers in decimal); absent when missing.
    virtual std::optional<std::string> string(std::string_view key) const = 0;

    virtual void setInteger(std::string_view key, std::int64_t value) = 0;
    virtual void setBoolean(std::string_view key, bool value) = 0;
    virtual void setString(std::string_view key, std::string_view value) = 0;
    // Removes the value; removing a missing key does nothing.
    virtual void remove(std::string_view key) = 0;
};

} // namespace talqo
