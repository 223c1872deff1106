#pragma once

#include "platform/ValueSettingsStore.h"

#include <QSettings>

namespace talqo {

// The settings store in an INI file under the user's configuration folder
// ($XDG_CONFIG_HOME/Talqo.conf). Main thread only.
class QtSettingsStore final : public ValueSettingsStore {
public:
    QtSettingsStore();
    // A store in the given file, for tests and tools.
    explicit QtSettingsStore(const QString& filePath);

    void remove(std::string_view key) override;

protected:
    std::optional<SettingsValue> value(std::string_view key) const override;
    void store(std::string_view key, SettingsValue value) override;

private:
    mutable QSettings m_settings;
};

} // namespace talqo
