#pragma once

#include "audio/MicDevice.h"
#include "platform/AudioHardware.h"

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

// The machine's input devices, asked afresh on every call (nothing is
// cached, so a device plugged in or removed shows at the next call).
namespace talqo::AudioDevices {

// Every device with input channels and a readable UID, in the system's order.
std::vector<MicDevice> inputDevices();
// The first device, input or not, whose UID equals uid.
std::optional<AudioDeviceId> deviceID(std::string_view uid);
// The entry of inputDevices() that is the system's default input.
std::optional<MicDevice> defaultInput();

} // namespace talqo::AudioDevices
