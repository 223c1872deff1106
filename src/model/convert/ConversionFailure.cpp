#include "model/convert/ConversionFailure.h"

#include "core/Translate.h"

namespace talqo {

std::string ConversionFailure::message() const
{
    switch (kind) {
    case Kind::noConfig:
        return translate("ConversionFailure", "Bu papkada Whisper modeli topilmadi: config.json yo'q.");
    case Kind::adapter:
        return translate("ConversionFailure",
            "Bu PEFT adapteri, to'liq model emas. Asosiy model bilan birlashtirilgan nusxasini tanlang.");
    case Kind::otherArchitecture:
        return subject.empty()
            ? translate("ConversionFailure", "Bu Whisper modeli emas. Talqo faqat Whisper modellarini o'gira oladi.")
            //: %1 is the model's architecture as config.json names it.
            : withValues(translate("ConversionFailure",
                             "Bu Whisper modeli emas (%1). Talqo faqat Whisper modellarini o'gira oladi."),
                { subject });
    case Kind::config:
        return translate("ConversionFailure", "config.json'dagi qiymatlar whisper.cpp uchun yaroqsiz.");
    case Kind::melCount:
        return withValues(
            translate("ConversionFailure", "Mel kanallari soni %1 — faqat 80 yoki 128 qo'llanadi."), { subject });
    case Kind::noVocabulary:
        return translate("ConversionFailure", "Lug'at topilmadi: vocab.json ham, tokenizer.json ham yo'q.");
    case Kind::vocabulary:
        return translate("ConversionFailure", "Lug'at model bilan mos emas.");
    case Kind::noWeights:
        return translate(
            "ConversionFailure", "Model og'irliklari topilmadi: model.safetensors yoki pytorch_model.bin kerak.");
    case Kind::lfsPointer:
        return withValues(translate("ConversionFailure",
                              "'%1' og'irliklarning o'zi emas, Git LFS ko'rsatkichi. "
                              "Faylni to'liq yuklab oling (git lfs pull)."),
            { subject });
    case Kind::missingShard:
        return withValues(translate("ConversionFailure", "Indeksda ko'rsatilgan '%1' fayli yo'q."), { subject });
    case Kind::damagedWeights:
        return withValues(
            translate("ConversionFailure", "Og'irliklar fayli buzilgan yoki to'liq emas: %1."), { subject });
    case Kind::layout:
        return translate("ConversionFailure", "Model tuzilishi config.json bilan mos emas.");
    case Kind::write:
        return withValues(
            translate("ConversionFailure", "Faylga yozib bo'lmadi: %1. Diskda joy borligini tekshiring."), { subject });
    case Kind::check:
        return translate("ConversionFailure", "O'girilgan model tekshiruvdan o'tmadi.");
    case Kind::cancelled:
        return translate("ConversionFailure", "O'girish bekor qilindi.");
    }
    return {};
}

} // namespace talqo
