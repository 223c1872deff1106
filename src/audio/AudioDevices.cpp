#include "audio/AudioDevices.h"

#include "platform/Installed.h"

#include <numeric>

namespace talqo::AudioDevices {
namespace {

AudioHardware& hardware()
{
    return installed<AudioHardware>();
}

std::optional<std::string> defaultInputUID()
{
    const std::optional<AudioDeviceId> device = hardware().defaultInputDevice();
    if (!device || *device == 0)
        return std::nullopt;
    return hardware().uid(*device);
}

bool hasInput(AudioDeviceId device)
{
    const auto streams = hardware().inputStreamChannels(device);
    if (!streams)
        return false;
    return std::accumulate(streams->begin(), streams->end(), std::uint64_t { 0 }) > 0;
}

} // namespace

std::vector<MicDevice> inputDevices()
{
    const std::optional<std::string> defaultUID = defaultInputUID();
    std::vector<MicDevice> result;
    for (const AudioDeviceId device : hardware().devices()) {
        if (!hasInput(device))
            continue;
        std::optional<std::string> uid = hardware().uid(device);
        if (!uid)
            continue;
        std::string name = hardware().name(device).value_or(*uid);
        // An unreadable kind is other.
        const MicDevice::Kind kind = hardware().kind(device).value_or(MicDevice::Kind::other);
        const bool isDefault = defaultUID && *defaultUID == *uid;
        result.push_back(MicDevice { std::move(*uid), std::move(name), kind, isDefault });
    }
    return result;
}

std::optional<AudioDeviceId> deviceID(std::string_view uid)
{
    for (const AudioDeviceId device : hardware().devices()) {
        if (hardware().uid(device) == uid)
            return device;
    }
    return std::nullopt;
}

std::optional<MicDevice> defaultInput()
{
    const std::optional<std::string> uid = defaultInputUID();
    if (!uid)
        return std::nullopt;
    for (MicDevice& device : inputDevices()) {
        if (device.uid == *uid)
            return std::move(device);
    }
    return std::nullopt;
}

} // namespace talqo::AudioDevices
