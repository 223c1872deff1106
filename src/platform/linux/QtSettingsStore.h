#pragma once

#include "platform/SettingsStore.h"
#include "platform/SettingsValue.h"

#include <QSettings>

namespace talqo {

// The settings store in an INI file under the user's configuration folder
// ($XDG_CONFIG_HOME/Talqo.conf). Main thread only.
class QtSettingsStore final : public SettingsStore {
public:
    QtSettingsStore();
    // A store in the given file, for tests and tools.
    explicit QtSettingsStore(const QString& filePath);

    bool objectExists(std::string_view key) const override;
    std::int64_t integer(std::string_view key) const override;
    bool boolean(std::string_view key) const override;
    std::optional<std::string> string(std::string_view key) const override;
    void setInteger(std::string_view key, std::int64_t value) override;
    void setBoolean(std::string_view key, bool value) override;
    void setString(std::string_view key, std::string_view value) override;
    void remove(std::string_view key) override;

private:
    std::optional<SettingsValue> value(std::string_view key) const;
    void store(std::string_view key, const QVariant& value);

    mutable QSettings m_settings;
};

} // namespace talqo
