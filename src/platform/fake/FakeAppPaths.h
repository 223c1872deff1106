#pragma once

#include "platform/AppPaths.h"

namespace talqo {

// Paths under a test's own folders; the resource folder stands for the
// application's installed data.
class FakeAppPaths final : public AppPaths {
public:
    FakeAppPaths(std::filesystem::path resources, std::string home, std::filesystem::path applicationSupport);

    std::optional<std::filesystem::path> resourcePath(std::string_view name) const override;
    std::string homeFolder() const override;
    std::filesystem::path applicationSupportFolder() const override;

private:
    std::filesystem::path m_resources;
    std::string m_home;
    std::filesystem::path m_applicationSupport;
};

} // namespace talqo
