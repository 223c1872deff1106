#pragma once

#include "platform/AudioDeviceKind.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace talqo {

// The system's identifier of one audio device; 0 names no device.
using AudioDeviceId = std::uint32_t;

// The machine's audio devices, asked afresh on every call. Any thread.
class AudioHardware {
public:
    AudioHardware() = default;
    virtual ~AudioHardware() = default;
    AudioHardware(const AudioHardware&) = delete;
    AudioHardware& operator=(const AudioHardware&) = delete;

    // The default input device; 0 when there is none, absent when it cannot be read.
    virtual std::optional<AudioDeviceId> defaultInputDevice() = 0;
    // Every device, input or not, in the system's order; empty when the list cannot be read.
    virtual std::vector<AudioDeviceId> devices() = 0;
    // The channel count of each input stream (none for an output device); absent when unreadable.
    virtual std::optional<std::vector<std::uint32_t>> inputStreamChannels(AudioDeviceId device) = 0;
    // The persistent UID; absent when unreadable.
    virtual std::optional<std::string> uid(AudioDeviceId device) = 0;
    // The display name; absent when unreadable.
    virtual std::optional<std::string> name(AudioDeviceId device) = 0;
    // How the device is attached; absent when unreadable.
    virtual std::optional<AudioDeviceKind> kind(AudioDeviceId device) = 0;
};

} // namespace talqo
