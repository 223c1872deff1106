#include "platform/linux/pulse/PulseDeviceProperties.h"

namespace talqo {

AudioDeviceKind PulseDeviceProperties::kind() const
{
    // A monitor carries its sink's bus and form factor, yet it records what
    // the machine plays, not the room: it is virtual whatever it monitors.
    if (isMonitor || deviceClass == "monitor")
        return AudioDeviceKind::virtual_;
    if (driver == "module-combine-sink.c")
        return AudioDeviceKind::aggregate;
    if (bus == "usb")
        return AudioDeviceKind::usb;
    if (bus == "bluetooth")
        return AudioDeviceKind::bluetooth;
    if (formFactor == "internal" || bus == "pci")
        return AudioDeviceKind::builtIn;
    if (deviceClass == "filter" || deviceClass == "abstract" || driver == "module-null-sink.c")
        return AudioDeviceKind::virtual_;
    // PipeWire's own marks: a null sink loaded as media.class=Audio/Source/Virtual
    // has no device.class, and its filters set node.virtual.
    if (isVirtualNode || mediaClass.ends_with("/Virtual"))
        return AudioDeviceKind::virtual_;
    return AudioDeviceKind::other;
}

} // namespace talqo
