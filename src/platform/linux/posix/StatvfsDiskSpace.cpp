/*
 * Reports the space left on the file system that holds a folder; f_bavail counts in units of
 * f_frsize, hence the product.
 */
#include "platform/linux/posix/StatvfsDiskSpace.h"

#include <sys/statvfs.h>

namespace talqo {

std::optional<std::int64_t> StatvfsDiskSpace::availableBytes(const std::filesystem::path& folder) const
{
    struct statvfs facts { };
    if (::statvfs(folder.c_str(), &facts) != 0)
        return std::nullopt;
    return static_cast<std::int64_t>(facts.f_bavail) * static_cast<std::int64_t>(facts.f_frsize);
}

} // namespace talqo
