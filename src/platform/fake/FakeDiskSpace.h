#pragma once

#include "platform/DiskSpace.h"

namespace talqo {

// The free space the test sets, the same for every folder.
class FakeDiskSpace final : public DiskSpace {
public:
    std::optional<std::int64_t> availableBytes(const std::filesystem::path&) const override { return available; }

    // Plenty by default, so that only the tests about space meet a full disk.
    std::optional<std::int64_t> available = std::int64_t { 1 } << 40;
};

} // namespace talqo
