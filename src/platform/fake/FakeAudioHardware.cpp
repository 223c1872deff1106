#include "platform/fake/FakeAudioHardware.h"

namespace talqo {

std::optional<AudioDeviceId> FakeAudioHardware::defaultInputDevice()
{
    return defaultInput;
}

std::vector<AudioDeviceId> FakeAudioHardware::devices()
{
    std::vector<AudioDeviceId> ids;
    for (const FakeAudioDevice& device : devicesInOrder)
        ids.push_back(device.id);
    return ids;
}

std::optional<std::vector<std::uint32_t>> FakeAudioHardware::inputStreamChannels(AudioDeviceId device)
{
    const FakeAudioDevice* found = find(device);
    return found ? found->inputStreams : std::nullopt;
}

std::optional<std::string> FakeAudioHardware::uid(AudioDeviceId device)
{
    const FakeAudioDevice* found = find(device);
    return found ? found->uid : std::nullopt;
}

std::optional<std::string> FakeAudioHardware::name(AudioDeviceId device)
{
    const FakeAudioDevice* found = find(device);
    return found ? found->name : std::nullopt;
}

std::optional<AudioDeviceKind> FakeAudioHardware::kind(AudioDeviceId device)
{
    const FakeAudioDevice* found = find(device);
    return found ? found->kind : std::nullopt;
}

const FakeAudioDevice* FakeAudioHardware::find(AudioDeviceId device) const
{
    for (const FakeAudioDevice& candidate : devicesInOrder) {
        if (candidate.id == device)
            return &candidate;
    }
    return nullptr;
}

} // namespace talqo
