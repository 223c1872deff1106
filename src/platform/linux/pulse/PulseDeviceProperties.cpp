#include "platform/linux/pulse/PulseDeviceProperties.h"

#include "platform/AudioHardware.h"

namespace talqo {

std::uint32_t PulseDeviceProperties::transportType() const
{
    // A monitor carries its sink's bus and form factor, yet it records what
    // the machine plays, not the room: it is virtual whatever it monitors.
    if (isMonitor || deviceClass == "monitor")
        return TransportType::virtualDevice;
    if (driver == "module-combine-sink.c")
        return TransportType::aggregate;
    if (bus == "usb")
        return TransportType::usb;
    if (bus == "bluetooth")
        return TransportType::bluetooth;
    if (formFactor == "internal" || bus == "pci")
        return TransportType::builtIn;
    if (deviceClass == "filter" || deviceClass == "abstract" || driver == "module-null-sink.c")
        return TransportType::virtualDevice;
    // PipeWire's own marks: a null sink loaded as media.class=Audio/Source/Virtual
    // has no device.class, and its filters set node.virtual.
    if (isVirtualNode || mediaClass.ends_with("/Virtual"))
        return TransportType::virtualDevice;
    return TransportType::unknown;
}

} // namespace talqo
