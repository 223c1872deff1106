#pragma once

#include "platform/AppPaths.h"

namespace talqo {

// $HOME, $XDG_DATA_HOME (default ~/.local/share), $XDG_STATE_HOME (default
// ~/.local/state), $XDG_CONFIG_HOME (default ~/.config), and resources in the
// installed data folder <prefix>/share/talqo next to the executable's bin/.
class XdgAppPaths final : public AppPaths {
public:
    std::optional<std::filesystem::path> resourcePath(std::string_view name) const override;
    std::string homeFolder() const override;
    std::filesystem::path applicationSupportFolder() const override;
    std::filesystem::path stateFolder() const override;
    std::filesystem::path configFolder() const override;
};

} // namespace talqo
