#pragma once

#include "platform/GpuDevices.h"

namespace talqo {

// The devices the system's Vulkan loader reports. The loader is opened for
// each listing and closed after it, so a machine without one (or without a
// driver) simply has no devices. A machine without a GPU (no DRM render
// node) is not asked at all, unless VK_ICD_FILENAMES or VK_DRIVER_FILES
// names the drivers (tests forcing the software renderer).
class VulkanGpuDevices final : public GpuDevices {
public:
    std::vector<GpuDevice> list() const override;
};

} // namespace talqo
