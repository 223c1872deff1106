#pragma once

#include <cstdint>
#include <string>

namespace talqo {

// What PulseAudio tells about a source or sink that says how it is attached.
struct PulseDeviceProperties {
    std::string deviceClass; // "device.class": sound, monitor, filter, abstract ...
    std::string bus; // "device.bus": usb, bluetooth, pci ...
    std::string formFactor; // "device.form_factor": internal, headset ...
    std::string driver; // the module that made the device, e.g. module-null-sink.c
    bool isMonitor = false; // the monitor source of a sink

    // The transport type code (TransportType) these properties stand for.
    std::uint32_t transportType() const;
};

} // namespace talqo
