#include "history/StateFolder.h"

#include "platform/AppPaths.h"
#include "platform/Installed.h"

namespace talqo::StateFolder {

namespace fs = std::filesystem;

fs::path path()
{
    return installed<AppPaths>().stateFolder() / "Talqo";
}

std::string prepare()
{
    const fs::path folder = path();
    std::error_code error;
    fs::create_directories(folder, error);
    if (error)
        return error.message();
    // An existing folder made wider by hand or by an older umask is narrowed too.
    fs::permissions(folder, fs::perms::owner_all, fs::perm_options::replace, error);
    return error ? error.message() : std::string();
}

} // namespace talqo::StateFolder
