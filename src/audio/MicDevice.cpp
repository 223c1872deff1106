#include "audio/MicDevice.h"

#include "core/Translate.h"

namespace talqo {

std::string MicDevice::listLabel() const
{
    std::string label = name;
    label += badge(kind);
    if (isDefault)
        label += "   " + translate("MicDevice", "(standart)");
    return label;
}

std::string badge(MicDevice::Kind kind)
{
    switch (kind) {
    case MicDevice::Kind::bluetooth:
        return "   " + translate("MicDevice", "[sifat past]");
    case MicDevice::Kind::virtual_:
        return "   " + translate("MicDevice", "[mikrofon emas!]");
    case MicDevice::Kind::aggregate:
        return "   " + translate("MicDevice", "[virtual]");
    case MicDevice::Kind::builtIn:
    case MicDevice::Kind::usb:
    case MicDevice::Kind::other:
        break;
    }
    return {};
}

std::string warning(MicDevice::Kind kind)
{
    switch (kind) {
    case MicDevice::Kind::bluetooth:
        return translate("MicDevice",
            "Bluetooth mikrofon: ovoz sifati past bo'ladi va matn xato chiqishi mumkin. "
            "Iloji bo'lsa ichki yoki simli mikrofonni tanlang.");
    case MicDevice::Kind::virtual_:
        return translate("MicDevice",
            "Bu haqiqiy mikrofon emas \u2014 virtual qurilma (masalan BlackHole). "
            "U tizim ovozini uzatadi, gapirganingizni eshitmaydi.");
    case MicDevice::Kind::aggregate:
        return translate("MicDevice", "Birlashtirilgan (aggregate) qurilma \u2014 kutilmagan natija berishi mumkin.");
    case MicDevice::Kind::builtIn:
    case MicDevice::Kind::usb:
    case MicDevice::Kind::other:
        break;
    }
    return {};
}

} // namespace talqo
