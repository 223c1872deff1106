#pragma once

#include "platform/AppPaths.h"

namespace talqo {

// Paths under a test's own folders; the resource folder stands for the
// application's installed data. The state folder is state inside the
// application-data folder unless given; the configuration folder is
// .config in the home folder.
class FakeAppPaths final : public AppPaths {
public:
    FakeAppPaths(std::filesystem::path resources, std::string home, std::filesystem::path applicationSupport,
        std::filesystem::path state = {});

    std::optional<std::filesystem::path> resourcePath(std::string_view name) const override;
    std::string homeFolder() const override;
    std::filesystem::path applicationSupportFolder() const override;
    std::filesystem::path stateFolder() const override;
    std::filesystem::path configFolder() const override;

private:
    std::filesystem::path m_resources;
    std::string m_home;
    std::filesystem::path m_applicationSupport;
    std::filesystem::path m_state;
};

} // namespace talqo
