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
    const Row rows[] = {
        { "usb microphone", { "sound", "usb", "", "module-alsa-card.c", false }, TransportType::usb },
        { "bluetooth headset", { "sound", "bluetooth", "headset", "module-bluez5-device.c", false },
            TransportType::bluetooth },
        { "internal form factor", { "sound", "", "internal", "module-alsa-card.c", false }, TransportType::builtIn },
        { "pci sound card", { "sound", "pci", "", "module-alsa-card.c", false }, TransportType::builtIn },
        { "monitor by class", { "monitor", "", "", "module-null-sink.c", false }, TransportType::virtualDevice },
        { "monitor of a usb sink", { "monitor", "usb", "", "module-alsa-card.c", true }, TransportType::virtualDevice },
        { "monitor of a pci sink, flagged only", { "sound", "pci", "internal", "module-alsa-card.c", true },
            TransportType::virtualDevice },
        { "null sink", { "abstract", "", "", "module-null-sink.c", false }, TransportType::virtualDevice },
        { "remapped source", { "filter", "", "", "module-remap-source.c", false }, TransportType::virtualDevice },
        { "virtual source", { "filter", "", "", "module-virtual-source.c", false }, TransportType::virtualDevice },
        { "remapped source marked usb", { "filter", "usb", "", "module-remap-source.c", false }, TransportType::usb },
        { "combined sink", { "filter", "", "", "module-combine-sink.c", false }, TransportType::aggregate },
        { "firewire card", { "sound", "firewire", "", "module-alsa-card.c", false }, TransportType::unknown },
        { "nothing known", {}, TransportType::unknown },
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
