#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>

namespace talqo {

// How much a file system can still take.
class DiskSpace {
public:
    DiskSpace() = default;
    virtual ~DiskSpace() = default;
    DiskSpace(const DiskSpace&) = delete;
    DiskSpace& operator=(const DiskSpace&) = delete;

    // The bytes an unprivileged process may still write on the file system
    // holding folder (which must exist); nothing when the system does not say. Any thread.
    virtual std::optional<std::int64_t> availableBytes(const std::filesystem::path& folder) const = 0;
};

} // namespace talqo
