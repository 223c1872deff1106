/*
 * Works out the application's folders from the environment on each call, keeping no state, so a
 * changed variable counts from the next call. The data, state and config folders use their XDG
 * variable when it is absolute and otherwise build on homeFolder(). Resources are found from the
 * running binary instead.
 */
#include "platform/linux/xdg/XdgAppPaths.h"

#include "platform/Environment.h"

#include <pwd.h>
#include <system_error>
#include <unistd.h>

namespace talqo {
namespace {

// The XDG rules ignore a relative value.
std::optional<std::filesystem::path> absoluteVariable(const char* name)
{
    const std::string value = Environment::value(name);
    if (!value.empty() && value.front() == '/')
        return std::filesystem::path(value);
    return std::nullopt;
}

} // namespace

std::optional<std::filesystem::path> XdgAppPaths::resourcePath(std::string_view name) const
{
    std::error_code error;
    const auto executable = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error)
        return std::nullopt;
    // For /opt/talqo/bin/talqo the two parent steps give /opt/talqo, so the candidate lies under
    // /opt/talqo/share/talqo.
    auto candidate = executable.parent_path().parent_path() / "share" / "talqo" / name;
    if (!std::filesystem::exists(candidate, error))
        return std::nullopt;
    return candidate;
}

std::string XdgAppPaths::homeFolder() const
{
    std::string home = Environment::value("HOME");
    if (home.empty()) {
        // The password database is asked only when HOME is unset or empty.
        if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_dir)
            home = entry->pw_dir;
    }
    // Stopping at one character keeps the root: "/home/a//" becomes "/home/a", but "/" stays.
    while (home.size() > 1 && home.back() == '/')
        home.pop_back();
    return home;
}

std::filesystem::path XdgAppPaths::applicationSupportFolder() const
{
    return absoluteVariable("XDG_DATA_HOME").value_or(std::filesystem::path(homeFolder()) / ".local" / "share");
}

std::filesystem::path XdgAppPaths::stateFolder() const
{
    return absoluteVariable("XDG_STATE_HOME").value_or(std::filesystem::path(homeFolder()) / ".local" / "state");
}

std::filesystem::path XdgAppPaths::configFolder() const
{
    return absoluteVariable("XDG_CONFIG_HOME").value_or(std::filesystem::path(homeFolder()) / ".config");
}

} // namespace talqo
