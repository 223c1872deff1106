#include "platform/linux/pulse/PulseDeviceProperties.h"

#include "platform/AudioHardware.h"
#include "platform/linux/pulse/PulseDeviceId.h"

#include <gtest/gtest.h>

using namespace talqo;

TEST(PulseDeviceProperties, TransportTypeFromProperties)
{
    struct Row {
        const char* label;
        PulseDeviceProperties properties;
        std::uint32_t transport;
    };
    // device.class, device.bus, device.form_factor, driver, monitor, media.class, node.virtual
    const Row rows[] = {
        { "usb microphone", { "sound", "usb", "", "module-alsa-card.c", false, "", false }, TransportType::usb },
        { "bluetooth headset", { "sound", "bluetooth", "headset", "module-bluez5-device.c", false, "", false },
            TransportType::bluetooth },
        { "internal form factor", { "sound", "", "internal", "module-alsa-card.c", false, "", false },
            TransportType::builtIn },
        { "pci sound card", { "sound", "pci", "", "module-alsa-card.c", false, "", false }, TransportType::builtIn },
        { "monitor by class", { "monitor", "", "", "module-null-sink.c", false, "", false },
            TransportType::virtualDevice },
        { "monitor of a usb sink", { "monitor", "usb", "", "module-alsa-card.c", true, "", false },
            TransportType::virtualDevice },
        { "monitor of a pci sink, flagged only", { "sound", "pci", "internal", "module-alsa-card.c", true, "", false },
            TransportType::virtualDevice },
        { "null sink", { "abstract", "", "", "module-null-sink.c", false, "", false }, TransportType::virtualDevice },
        { "remapped source", { "filter", "", "", "module-remap-source.c", false, "", false },
            TransportType::virtualDevice },
        { "virtual source", { "filter", "", "", "module-virtual-source.c", false, "", false },
            TransportType::virtualDevice },
        { "remapped source marked usb", { "filter", "usb", "", "module-remap-source.c", false, "", false },
            TransportType::usb },
        { "combined sink", { "filter", "", "", "module-combine-sink.c", false, "", false }, TransportType::aggregate },
        { "firewire card", { "sound", "firewire", "", "module-alsa-card.c", false, "", false },
            TransportType::unknown },
        // pipewire-pulse: every driver is "PipeWire", device.class often unset.
        { "pipewire virtual source", { "", "", "", "PipeWire", false, "Audio/Source/Virtual", false },
            TransportType::virtualDevice },
        { "pipewire node.virtual, no device.class", { "", "", "", "PipeWire", false, "Audio/Source", true },
            TransportType::virtualDevice },
        { "pipewire virtual source marked usb", { "", "usb", "", "PipeWire", false, "Audio/Source/Virtual", false },
            TransportType::usb },
        { "pipewire monitor of a null sink", { "monitor", "", "", "PipeWire", true, "Audio/Sink", false },
            TransportType::virtualDevice },
        { "pipewire alsa microphone", { "sound", "pci", "", "PipeWire", false, "Audio/Source", false },
            TransportType::builtIn },
        { "pipewire source, nothing else known", { "", "", "", "PipeWire", false, "Audio/Source", false },
            TransportType::unknown },
        { "nothing known", { "", "", "", "", false, "", false }, TransportType::unknown },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.label);
        EXPECT_EQ(row.properties.transportType(), row.transport);
    }
}

TEST(PulseDeviceId, SourcesAndSinksNeverCollideAndIndexZeroIsADevice)
{
    static_assert(PulseDeviceId::forSource(0) != 0);
    static_assert(PulseDeviceId::forSink(0) != 0);
    static_assert(PulseDeviceId::forSource(0) != PulseDeviceId::forSink(0));
    for (const std::uint32_t index : { 0u, 1u, 4711u, PulseDeviceId::kSinkBit - 2 }) {
        SCOPED_TRACE(index);
        const auto source = PulseDeviceId::decode(PulseDeviceId::forSource(index));
        const auto sink = PulseDeviceId::decode(PulseDeviceId::forSink(index));
        ASSERT_TRUE(source && sink);
        EXPECT_TRUE(source->isSource);
        EXPECT_EQ(source->index, index);
        EXPECT_FALSE(sink->isSource);
        EXPECT_EQ(sink->index, index);
    }
    EXPECT_EQ(PulseDeviceId::decode(0), std::nullopt);
    EXPECT_EQ(PulseDeviceId::decode(PulseDeviceId::kSinkBit), std::nullopt);
    EXPECT_EQ(PulseDeviceId::forSource(0xFFFFFFFFu), 0u) << "PA_INVALID_INDEX names no device";
}
