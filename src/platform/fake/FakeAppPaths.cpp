#include "platform/fake/FakeAppPaths.h"

namespace talqo {

FakeAppPaths::FakeAppPaths(std::filesystem::path resources, std::string home, std::filesystem::path applicationSupport,
    std::filesystem::path state)
    : m_resources(std::move(resources))
    , m_home(std::move(home))
    , m_applicationSupport(std::move(applicationSupport))
    , m_state(state.empty() ? m_applicationSupport / "state" : std::move(state))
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

std::filesystem::path FakeAppPaths::stateFolder() const
{
    return m_state;
}

std::filesystem::path FakeAppPaths::configFolder() const
{
    return std::filesystem::path(m_home) / ".config";
}

} // namespace talqo
