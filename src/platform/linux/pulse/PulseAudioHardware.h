#pragma once

#include "platform/AudioHardware.h"
#include "platform/linux/pulse/PulseClient.h"
#include "platform/linux/pulse/PulseDeviceProperties.h"

#include <string>

namespace talqo {

// The audio devices as PulseAudio reports them: sources are input devices
// (UID = source name, name = description), sinks are devices without input,
// the default input is the server's default source. Every query asks the
// server; an unreachable server has no devices.
class PulseAudioHardware final : public AudioHardware {
public:
    // server: a PulseAudio server string; empty for the usual lookup.
    explicit PulseAudioHardware(std::string server = {});

    std::optional<AudioDeviceId> defaultInputDevice() override;
    std::vector<AudioDeviceId> devices() override;
    std::optional<std::vector<std::uint32_t>> inputStreamChannels(AudioDeviceId device) override;
    std::optional<std::string> uid(AudioDeviceId device) override;
    std::optional<std::string> name(AudioDeviceId device) override;
    std::optional<AudioDeviceKind> kind(AudioDeviceId device) override;

    struct DeviceInfo {
        std::string name;
        std::string description;
        std::uint32_t inputChannels = 0;
        PulseDeviceProperties properties;
    };

private:
    std::optional<DeviceInfo> info(AudioDeviceId device);

    PulseClient m_client;
};

} // namespace talqo
