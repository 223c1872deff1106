#pragma once

#include "platform/GpuDevices.h"

namespace talqo {

// The graphics devices the test sets; none by default.
class FakeGpuDevices final : public GpuDevices {
public:
    std::vector<GpuDevice> list() const override { return devices; }

    std::vector<GpuDevice> devices;
};

} // namespace talqo
