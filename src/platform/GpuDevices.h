#pragma once

#include <string>
#include <vector>

namespace talqo {

enum class GpuKind { Discrete, Integrated, Virtual, Software, Other };

// A graphics device as the system's Vulkan driver describes it.
struct GpuDevice {
    // The driver's name for it, e.g. "AMD Radeon 780M (RADV PHOENIX)".
    std::string name;
    GpuKind kind = GpuKind::Other;
    // The driver and its version, e.g. "radv Mesa 24.2.8"; a broken driver
    // is remembered by it, so that an update gets another chance.
    std::string driver;

    bool operator==(const GpuDevice&) const = default;
};

// The graphics devices of this machine, for choosing where speech is recognised.
class GpuDevices {
public:
    GpuDevices() = default;
    virtual ~GpuDevices() = default;
    GpuDevices(const GpuDevices&) = delete;
    GpuDevices& operator=(const GpuDevices&) = delete;

    // Every device in the driver's order; empty when there is no Vulkan
    // loader or driver. Any thread; may take a moment (it asks the drivers).
    virtual std::vector<GpuDevice> list() const = 0;
};

} // namespace talqo
