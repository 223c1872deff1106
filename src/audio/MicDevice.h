#pragma once

#include "platform/AudioDeviceKind.h"

#include <string>
#include <string_view>

namespace talqo {

// One audio input device as the user picks it.
struct MicDevice {
    using Kind = AudioDeviceKind;

    std::string uid;
    std::string name;
    Kind kind = Kind::other;
    bool isDefault = false;

    // name, the kind's badge, then "   (standart)" for the default device.
    std::string listLabel() const;

    bool operator==(const MicDevice&) const = default;
};

// The short mark after a device's name; empty for ordinary microphones.
std::string badge(MicDevice::Kind kind);
// Why the kind is a poor choice for dictation; empty for ordinary microphones.
std::string warning(MicDevice::Kind kind);

} // namespace talqo
