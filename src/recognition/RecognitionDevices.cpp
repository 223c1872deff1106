/*
 * Collects what chooseDevice() needs from the settings, the environment, the system's device list
 * and the bridge, and leaves the decision to it.
 */
#include "recognition/RecognitionDevices.h"

#include "platform/Environment.h"
#include "platform/GpuDevices.h"
#include "platform/Installed.h"
#include "recognition/PrefsDevice.h"
#include "recognition/TovraBridge.h"

#include <algorithm>
#include <vector>

namespace talqo {
namespace {

std::vector<EngineDevice> engineDevices()
{
    // Called without a buffer just to learn the count, which sizes the array for the second call.
    const std::int32_t count = tovra_devices(nullptr, 0);
    if (count <= 0)
        return {};
    std::vector<tovra_device> found(static_cast<std::size_t>(count));
    // The second answer may differ from the first; the cap keeps the loop inside the array, and a
    // negative answer gives no devices.
    const std::int32_t filled = std::min(tovra_devices(found.data(), count), count);
    std::vector<EngineDevice> devices;
    for (std::int32_t i = 0; i < filled; ++i)
        devices.push_back({ found[static_cast<std::size_t>(i)].name, found[static_cast<std::size_t>(i)].integrated });
    return devices;
}

} // namespace

DeviceChoice currentDeviceChoice(const std::vector<std::string>& alsoBroken)
{
    std::vector<std::string> broken = Prefs::brokenDevices();
    // These keys count for this call only; duplicates do no harm in a list that is merely
    // searched.
    broken.insert(broken.end(), alsoBroken.begin(), alsoBroken.end());
    const std::vector<GpuDevice> system = installed<GpuDevices>().list();
    const DevicePreference preference = Prefs::recognitionDevice();
    const bool allowSoftware = Environment::value("TALQO_TEST_SOFTWARE_GPU") == "1";
    // whisper.cpp's Vulkan module is loaded only when there is a GPU to use:
    // it brings every installed driver into the process.
    const bool gpuWanted = preference.mode != DevicePreference::Mode::ProcessorOnly
        && std::any_of(system.begin(), system.end(),
            [&](const GpuDevice& device) { return allowSoftware || device.kind != GpuKind::Software; });
    // With an empty library list no candidate gets an index, so the processor is chosen while the
    // system's devices still receive verdicts.
    return chooseDevice(
        system, gpuWanted ? engineDevices() : std::vector<EngineDevice> {}, preference, broken, allowSoftware);
}

} // namespace talqo
