#include "platform/fake/FakeAppPaths.h"

namespace talqo {

FakeAppPaths::FakeAppPaths(std::filesystem::path resources, std::string home, std::filesystem::path applicationSupport)
    : m_resources(std::move(resources))
    , m_home(std::move(home))
    , m_applicationSupport(std::move(applicationSupport))
{
}

std::optional<std::filesystem::path> FakeAppPaths::resourcePath(std::string_view name) const
{
    std::error_code error;
    auto candidate = m_resources / name;
    if (!std::filesystem::exists(candidate, error))
        return std::nullopt;
    return candidate;
}

std::string FakeAppPaths::homeFolder() const
{
    return m_home;
}

std::filesystem::path FakeAppPaths::applicationSupportFolder() const
{
    return m_applicationSupport;
}

} // namespace talqo
