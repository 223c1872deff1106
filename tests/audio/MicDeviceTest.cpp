/*
 * Checks the texts that go with each kind of microphone, using one table for badge, warning and
 * list label. Each row is tried both as an ordinary device and as the system default.
 */
#include "audio/MicDevice.h"

#include <gtest/gtest.h>

using talqo::MicDevice;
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

// A badge carries its own three leading spaces, so it can be appended straight to the name. Kinds
// with nothing to warn about have an empty badge and warning, which leaves the label as plain
// "Mic".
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
        // The default mark comes after the badge: a default Bluetooth device reads "Mic   [sifat
        // past]   (standart)", and a default built-in one "Mic   (standart)".
        EXPECT_EQ(
            (MicDevice { "uid", "Mic", row.kind, true }.listLabel()), std::string("Mic") + row.badge + "   (standart)");
    }
}
