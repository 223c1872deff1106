#pragma once

#include "platform/AudioHardware.h"

namespace talqo {

// One device as the fake reports it; an absent field is a query that fails.
struct FakeAudioDevice {
    AudioDeviceId id = 0;
    std::optional<std::vector<std::uint32_t>> inputStreams = std::vector<std::uint32_t> { 1 };
    std::optional<std::string> uid;
    std::optional<std::string> name;
    std::optional<AudioDeviceKind> kind;
};

// Audio hardware the test describes. Every call reads the fields afresh, so
// changing them between calls is a device plugged in or removed.
class FakeAudioHardware final : public AudioHardware {
public:
    std::vector<FakeAudioDevice> devicesInOrder;
    std::optional<AudioDeviceId> defaultInput = AudioDeviceId { 0 };

    std::optional<AudioDeviceId> defaultInputDevice() override;
    std::vector<AudioDeviceId> devices() override;
    std::optional<std::vector<std::uint32_t>> inputStreamChannels(AudioDeviceId device) override;
    std::optional<std::string> uid(AudioDeviceId device) override;
    std::optional<std::string> name(AudioDeviceId device) override;
    std::optional<AudioDeviceKind> kind(AudioDeviceId device) override;

private:
    const FakeAudioDevice* find(AudioDeviceId device) const;
};

} // namespace talqo
