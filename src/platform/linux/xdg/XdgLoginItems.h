#pragma once

#include "platform/LoginItems.h"

#include <filesystem>

namespace talqo {

// Launch at login as the XDG autostart entry
// $XDG_CONFIG_HOME/autostart/talqo.desktop (default ~/.config): enabled when
// the file exists and is not hidden. Nothing else in the folder is touched.
class XdgLoginItems final : public LoginItems {
public:
    // The entry starts the given program; by default the running one.
    explicit XdgLoginItems(std::filesystem::path executable = runningExecutable());

    bool isEnabled() const override;
    std::optional<std::string> setEnabled(bool on) override;

    // The entry's path under the environment of this moment.
    static std::filesystem::path entryPath();
    // The absolute path of the running program (empty when it cannot be read).
    static std::filesystem::path runningExecutable();
    // The text of the entry that starts executable; nothing when the path cannot be written in one.
    static std::optional<std::string> entryText(const std::filesystem::path& executable);

private:
    std::optional<std::string> registerEntry() const;

    std::filesystem::path m_executable;
};

} // namespace talqo
