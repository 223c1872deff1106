/*
 * Checks two pieces of PulseAudio device handling that need no server: deriving a device kind from
 * its property strings and flags, and packing source and sink numbers into one id space. The kind
 * comes from a table of property sets as PulseAudio and pipewire-pulse report them; the ids are
 * checked by encoding and decoding them again.
 */
#include "platform/linux/pulse/PulseDeviceProperties.h"

#include "platform/AudioHardware.h"
#include "platform/linux/pulse/PulseDeviceId.h"

#include <gtest/gtest.h>

using namespace talqo;

// Several rows pin which property wins when two disagree. A monitor is virtual even if its bus is
// usb or pci, because it carries a sink's output. Otherwise a usb bus beats the signs of a virtual
// source, so a remapped usb microphone stays usb. A bus without a kind of its own, such as
// firewire, gives other.
TEST(PulseDeviceProperties, KindFromProperties)
{
    // The driver name tells a combined sink (aggregate) from a remapped source (virtual), although
    // both have the class "filter". Under PipeWire the driver says nothing, so the media class or
    // the node.virtual flag has to mark a virtual source.
    struct Row {
        const char* label;
        PulseDeviceProperties properties;
        AudioDeviceKind kind;
    };
    // device.class, device.bus, device.form_factor, driver, monitor, media.class, node.virtual
    const Row rows[] = {
        { "usb microphone", { "sound", "usb", "", "module-alsa-card.c", false, "", false }, AudioDeviceKind::usb },
        { "bluetooth headset", { "sound", "bluetooth", "headset", "module-bluez5-device.c", false, "", false },
            AudioDeviceKind::bluetooth },
        { "internal form factor", { "sound", "", "internal", "module-alsa-card.c", false, "", false },
            AudioDeviceKind::builtIn },
        { "pci sound card", { "sound", "pci", "", "module-alsa-card.c", false, "", false }, AudioDeviceKind::builtIn },
        { "monitor by class", { "monitor", "", "", "module-null-sink.c", false, "", false },
            AudioDeviceKind::virtual_ },
        { "monitor of a usb sink", { "monitor", "usb", "", "module-alsa-card.c", true, "", false },
            AudioDeviceKind::virtual_ },
        { "monitor of a pci sink, flagged only", { "sound", "pci", "internal", "module-alsa-card.c", true, "", false },
            AudioDeviceKind::virtual_ },
        { "null sink", { "abstract", "", "", "module-null-sink.c", false, "", false }, AudioDeviceKind::virtual_ },
        { "remapped source", { "filter", "", "", "module-remap-source.c", false, "", false },
            AudioDeviceKind::virtual_ },
        { "virtual source", { "filter", "", "", "module-virtual-source.c", false, "", false },
            AudioDeviceKind::virtual_ },
        { "remapped source marked usb", { "filter", "usb", "", "module-remap-source.c", false, "", false },
            AudioDeviceKind::usb },
        { "combined sink", { "filter", "", "", "module-combine-sink.c", false, "", false },
            AudioDeviceKind::aggregate },
        { "firewire card", { "sound", "firewire", "", "module-alsa-card.c", false, "", false },
            AudioDeviceKind::other },
        // pipewire-pulse: every driver is "PipeWire", device.class often unset.
        { "pipewire virtual source", { "", "", "", "PipeWire", false, "Audio/Source/Virtual", false },
            AudioDeviceKind::virtual_ },
        { "pipewire node.virtual, no device.class", { "", "", "", "PipeWire", false, "Audio/Source", true },
            AudioDeviceKind::virtual_ },
        { "pipewire virtual source marked usb", { "", "usb", "", "PipeWire", false, "Audio/Source/Virtual", false },
            AudioDeviceKind::usb },
        { "pipewire monitor of a null sink", { "monitor", "", "", "PipeWire", true, "Audio/Sink", false },
            AudioDeviceKind::virtual_ },
        { "pipewire alsa microphone", { "sound", "pci", "", "PipeWire", false, "Audio/Source", false },
            AudioDeviceKind::builtIn },
        { "pipewire source, nothing else known", { "", "", "", "PipeWire", false, "Audio/Source", false },
            AudioDeviceKind::other },
        { "nothing known", { "", "", "", "", false, "", false }, AudioDeviceKind::other },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.label);
        EXPECT_EQ(row.properties.kind(), row.kind);
    }
}

// PulseAudio numbers sources and sinks separately, each from 0, while one id must name exactly one
// device and 0 must stay free for none.
TEST(PulseDeviceId, SourcesAndSinksNeverCollideAndIndexZeroIsADevice)
{
    // Checked at compile time, so an encoding that breaks these rules does not build.
    static_assert(PulseDeviceId::forSource(0) != 0);
    static_assert(PulseDeviceId::forSink(0) != 0);
    static_assert(PulseDeviceId::forSource(0) != PulseDeviceId::forSink(0));
    // An encoding of index + 1, with kSinkBit added for sinks, fits all the checks here. Index 0
    // then becomes 1, and kSinkBit - 2 becomes kSinkBit - 1, the last value that leaves the bit
    // clear.
    for (const std::uint32_t index : { 0u, 1u, 4711u, PulseDeviceId::kSinkBit - 2 }) {
        SCOPED_TRACE(index);
        const auto source = PulseDeviceId::decode(PulseDeviceId::forSource(index));
        const auto sink = PulseDeviceId::decode(PulseDeviceId::forSink(index));
        // Both must decode before their fields are read.
        ASSERT_TRUE(source && sink);
        EXPECT_TRUE(source->isSource);
        EXPECT_EQ(source->index, index);
        EXPECT_FALSE(sink->isSource);
        EXPECT_EQ(sink->index, index);
    }
    EXPECT_EQ(PulseDeviceId::decode(0), std::nullopt);
    // The sink bit alone carries no index, so it is turned down just as 0 is.
    EXPECT_EQ(PulseDeviceId::decode(PulseDeviceId::kSinkBit), std::nullopt);
    // The result is 0, which decode rejects, so an invalid index cannot come back as a device.
    EXPECT_EQ(PulseDeviceId::forSource(0xFFFFFFFFu), 0u) << "PA_INVALID_INDEX names no device";
}
