#pragma once

#include "platform/AudioDeviceKind.h"

#include <string>

namespace talqo {

// What the sound server tells about a source or sink that says how it is
// attached. PulseAudio names the module in driver and sets device.class;
// pipewire-pulse reports every driver as "PipeWire", often without a
// device.class, and says it through media.class and node.virtual instead.
struct PulseDeviceProperties {
    std::string deviceClass; // "device.class": sound, monitor, filter, abstract ...
    std::string bus; // "device.bus": usb, bluetooth, pci ...
    std::string formFactor; // "device.form_factor": internal, headset ...
    std::string driver; // the module that made the device, e.g. module-null-sink.c
    bool isMonitor = false; // the monitor source of a sink
    std::string mediaClass; // "media.class": Audio/Source, Audio/Source/Virtual ...
    bool isVirtualNode = false; // "node.virtual" is true

    // The kind of device these properties stand for.
    AudioDeviceKind kind() const;
};

} // namespace talqo
