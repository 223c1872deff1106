#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace talqo {

// The system's identifier of one audio device; 0 names no device.
using AudioDeviceId = std::uint32_t;

// How a device is attached, as four-character codes.
namespace TransportType {

constexpr std::uint32_t code(const char (&text)[5])
{
    return (std::uint32_t(std::uint8_t(text[0])) << 24) | (std::uint32_t(std::uint8_t(text[1])) << 16)
        | (std::uint32_t(std::uint8_t(text[2])) << 8) | std::uint32_t(std::uint8_t(text[3]));
}

inline constexpr std::uint32_t unknown = 0;
inline constexpr std::uint32_t builtIn = code("bltn");
inline constexpr std::uint32_t usb = code("usb ");
inline constexpr std::uint32_t bluetooth = code("blue");
inline constexpr std::uint32_t bluetoothLE = code("blea");
inline constexpr std::uint32_t virtualDevice = code("virt");
inline constexpr std::uint32_t aggregate = code("grup");

} // namespace TransportType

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
    // One of the TransportType codes or another value; absent when unreadable.
    virtual std::optional<std::uint32_t> transportType(AudioDeviceId device) = 0;
};

} // namespace talqo
