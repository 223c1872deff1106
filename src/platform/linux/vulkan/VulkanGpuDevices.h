#pragma once

#include "platform/GpuDevices.h"

namespace talqo {

// The devices the system's Vulkan loader reports. The loader is opened for
// each listing and closed after it, so a machine without one (or without a
// driver) simply has no devices, and none stays loaded in the process.
class VulkanGpuDevices final : public GpuDevices {
public:
    std::vector<GpuDevice> list() const override;
};

} // namespace talqo
