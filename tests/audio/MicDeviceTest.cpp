#include "audio/MicDevice.h"
#include "audio/AudioDevices.h"

#include <gtest/gtest.h>

using talqo::MicDevice;
namespace TransportType = talqo::TransportType;
using Kind = MicDevice::Kind;

namespace {

const char* const kBluetoothWarning = "Bluetooth mikrofon: ovoz sifati past bo'ladi va matn xato chiqishi mumkin. "
                                      "Iloji bo'lsa ichki yoki simli mikrofonni tanlang.";
const char* const kVirtualWarning = "Bu haqiqiy mikrofon emas \xE2\x80\x94 virtual qurilma (masalan BlackHole). "
                                    "U tizim ovozini uzatadi, gapirganingizni eshitmaydi.";
const char* const kAggregateWarning
    = "Birlashtirilgan (aggregate) qurilma \xE2\x80\x94 kutilmagan natija berishi mumkin.";

struct KindRow {
    const char* label;
    Kind kind;
    const char* badge;
    const char* warning;
};

const KindRow kKinds[] = {
    { "built-in", Kind::builtIn, "", "" },
    { "usb", Kind::usb, "", "" },
    { "bluetooth", Kind::bluetooth, "   [sifat past]", kBluetoothWarning },
    { "virtual says not a microphone", Kind::virtual_, "   [mikrofon emas!]", kVirtualWarning },
    { "aggregate says virtual", Kind::aggregate, "   [virtual]", kAggregateWarning },
    { "other", Kind::other, "", "" },
};

} // namespace

TEST(MicDeviceKind, BadgeWarningAndLabelPerKind)
{
    for (const KindRow& row : kKinds) {
        SCOPED_TRACE(row.label);
        EXPECT_EQ(talqo::badge(row.kind), row.badge);
        EXPECT_EQ(talqo::warning(row.kind), row.warning);
        EXPECT_EQ((MicDevice { "uid", "Mic", row.kind, false }.listLabel()), std::string("Mic") + row.badge);
        EXPECT_EQ(
            (MicDevice { "uid", "Mic", row.kind, true }.listLabel()), std::string("Mic") + row.badge + "   (standart)");
    }
}

TEST(MicDeviceKind, TransportTypeCodes)
{
    struct Row {
        const char* label;
        std::optional<std::uint32_t> transport;
        Kind kind;
    };
    const Row rows[] = {
        { "bltn", 0x626C746Eu, Kind::builtIn },
        { "usb with trailing space", 0x75736220u, Kind::usb },
        { "blue", 0x626C7565u, Kind::bluetooth },
        { "bluetooth low energy", 0x626C6561u, Kind::bluetooth },
        { "virt", 0x76697274u, Kind::virtual_ },
        { "grup", 0x67727570u, Kind::aggregate },
        { "firewire", 0x31333934u, Kind::other },
        { "thunderbolt", 0x7468756Eu, Kind::other },
        { "pci", 0x70636920u, Kind::other },
        { "hdmi", 0x68646D69u, Kind::other },
        { "airplay", 0x61697270u, Kind::other },
        { "usb without the space", 0x75736200u, Kind::other },
        { "unknown 0", 0u, Kind::other },
        { "unreadable", std::nullopt, Kind::other },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.label);
        EXPECT_EQ(talqo::AudioDevices::kindForTransportType(row.transport), row.kind);
    }
    EXPECT_EQ(TransportType::usb, 0x75736220u);
}
