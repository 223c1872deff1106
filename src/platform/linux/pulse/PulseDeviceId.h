#pragma once

#include "platform/AudioHardware.h"

#include <cstdint>
#include <optional>

// Device IDs for PulseAudio's sources and sinks. The two have index spaces of
// their own, and index 0 is a real device where ID 0 must name none: a source
// is its index + 1, a sink the same with the top bit set.
namespace talqo::PulseDeviceId {

struct Device {
    bool isSource = true;
    std::uint32_t index = 0;
};

inline constexpr std::uint32_t kSinkBit = 0x80000000u;

// Indices from kSinkBit - 1 up cannot be named and give 0.
constexpr AudioDeviceId forSource(std::uint32_t index)
{
    return index < kSinkBit - 1 ? index + 1 : 0;
}

constexpr AudioDeviceId forSink(std::uint32_t index)
{
    return index < kSinkBit - 1 ? (index + 1) | kSinkBit : 0;
}

constexpr std::optional<Device> decode(AudioDeviceId id)
{
    const std::uint32_t number = id & ~kSinkBit;
    if (number == 0)
        return std::nullopt;
    return Device { (id & kSinkBit) == 0, number - 1 };
}

} // namespace talqo::PulseDeviceId
