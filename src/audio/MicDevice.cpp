#include "audio/MicDevice.h"

namespace talqo {

std::string MicDevice::listLabel() const
{
    std::string label = name;
    label += badge(kind);
    if (isDefault)
        label += "   (standart)";
    return label;
}

std::string_view badge(MicDevice::Kind kind)
{
    switch (kind) {
    case MicDevice::Kind::bluetooth:
        return "   [sifat past]";
    case MicDevice::Kind::virtual_:
        return "   [mikrofon emas!]";
    case MicDevice::Kind::aggregate:
        return "   [virtual]";
    case MicDevice::Kind::builtIn:
    case MicDevice::Kind::usb:
    case MicDevice::Kind::other:
        break;
    }
    return {};
}

std::string_view warning(MicDevice::Kind kind)
{
    switch (kind) {
    case MicDevice::Kind::bluetooth:
        return "Bluetooth mikrofon: ovoz sifati past bo'ladi va matn xato chiqishi mumkin. "
               "Iloji bo'lsa ichki yoki simli mikrofonni tanlang.";
    case MicDevice::Kind::virtual_:
        return "Bu haqiqiy mikrofon emas \u2014 virtual qurilma (masalan BlackHole). "
               "U tizim ovozini uzatadi, gapirganingizni eshitmaydi.";
    case MicDevice::Kind::aggregate:
        return "Birlashtirilgan (aggregate) qurilma \u2014 kutilmagan natija berishi mumkin.";
    case MicDevice::Kind::builtIn:
    case MicDevice::Kind::usb:
    case MicDevice::Kind::other:
        break;
    }
    return {};
}

} // namespace talqo
