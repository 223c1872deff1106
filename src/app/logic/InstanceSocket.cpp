#include "app/logic/InstanceSocket.h"

#include "platform/Environment.h"

#include <sys/stat.h>
#include <unistd.h>

namespace talqo::InstanceSocket {
namespace {

// A directory (not a link) owned by uid that nobody else may write into or list.
bool isPrivateFolder(const std::filesystem::path& path, uid_t uid)
{
    struct stat status { };
    return ::lstat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode) && status.st_uid == uid
        && (status.st_mode & 077) == 0;
}

} // namespace

std::string fileName(std::string_view display)
{
    // The screen number does not make another display.
    const auto colon = display.rfind(':');
    if (colon != std::string_view::npos) {
        const auto dot = display.find('.', colon);
        if (dot != std::string_view::npos)
            display = display.substr(0, dot);
    }
    if (!display.empty() && display.front() == ':')
        display.remove_prefix(1);
    std::string name = "talqo-";
    for (const char c : display) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-';
        name += plain ? c : '_';
    }
    if (display.empty())
        name += "nodisplay";
    return name + ".sock";
}

std::optional<std::filesystem::path> path()
{
    const uid_t uid = ::getuid();
    const std::string name = fileName(Environment::value("DISPLAY"));
    const std::string runtime = Environment::value("XDG_RUNTIME_DIR");
    if (!runtime.empty() && runtime.front() == '/' && isPrivateFolder(runtime, uid))
        return std::filesystem::path(runtime) / name;

    const std::filesystem::path fallback = "/tmp/talqo-" + std::to_string(uid);
    // An existing folder keeps its owner and mode: one that is not private is refused.
    ::mkdir(fallback.c_str(), 0700);
    if (isPrivateFolder(fallback, uid))
        return fallback / name;
    return std::nullopt;
}

} // namespace talqo::InstanceSocket
