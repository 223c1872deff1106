#pragma once

#include "platform/DiskSpace.h"

namespace talqo {

// The free blocks an unprivileged user may take (statvfs f_bavail).
class StatvfsDiskSpace final : public DiskSpace {
public:
    std::optional<std::int64_t> availableBytes(const std::filesystem::path& folder) const override;
};

} // namespace talqo
