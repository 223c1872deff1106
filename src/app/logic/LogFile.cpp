#include "app/logic/LogFile.h"

#include "core/TovraLog.h"

#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace talqo::LogFile {
namespace {

// The same modes as the log's own writer: it holds dictated text.
constexpr mode_t kFolderMode = 0700;
constexpr mode_t kFileMode = 0600;

} // namespace

std::string prepare()
{
    const std::string path = TovraLog::filePath();
    std::error_code error;
    if (std::filesystem::exists(path, error))
        return path;

    const std::filesystem::path folder = TovraLog::folderPath();
    if (std::filesystem::create_directories(folder, error))
        ::chmod(folder.c_str(), kFolderMode);
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW, kFileMode);
    if (fd >= 0)
        ::close(fd);
    return path;
}

} // namespace talqo::LogFile
