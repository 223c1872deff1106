/*
 * Checks that one Translations object serves two lookups: talqo::translate after installForLogic,
 * and Qt's own translate after installInto. The source texts are Uzbek in Latin script, so an
 * uninstalled or unknown text comes back as that Uzbek original. A QCoreApplication must already
 * exist, since its instance is dereferenced here.
 */
#include "app/shell/Translations.h"

#include "core/Translate.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

namespace {

using talqo::translate;
using talqo::Translations;
using talqo::UiLanguage;

TEST(TranslationsTest, TheLogicAndTheWindowsReadTheChosenLanguage)
{
    const struct {
        UiLanguage language;
        const char* cancelled; // DictationCycle "Bekor qilindi"
        const char* quit; // StatusMenu "Chiqish"
    } rows[] = {
        { UiLanguage::uzbekLatin, "Bekor qilindi", "Chiqish" },
        { UiLanguage::uzbekCyrillic, "Бекор қилинди", "Чиқиш" },
        { UiLanguage::russian, "Отменено", "Выход" },
        { UiLanguage::english, "Cancelled", "Quit" },
    };
    for (const auto& row : rows) {
        {
            // The inner block ends this object's life before the checks below it, which need both
            // lookups to be back to the source text.
            Translations translations(row.language);
            EXPECT_TRUE(translations.loaded()) << static_cast<int>(row.language);
            translations.installForLogic();
            translations.installInto(*QCoreApplication::instance());
            EXPECT_EQ(translate("DictationCycle", "Bekor qilindi"), row.cancelled);
            EXPECT_EQ(QCoreApplication::translate("StatusMenu", "Chiqish").toStdString(), row.quit);
            // A text missing from the catalogue is returned unchanged, not as an empty string.
            EXPECT_EQ(translate("DictationCycle", "a text nobody translated"), "a text nobody translated");
        }
        EXPECT_EQ(translate("DictationCycle", "Bekor qilindi"), "Bekor qilindi") << "gone with the translations";
        EXPECT_EQ(QCoreApplication::translate("StatusMenu", "Chiqish").toStdString(), "Chiqish");
    }
}

TEST(TranslationsTest, CountsTakeTheLanguagesPluralForms)
{
    // Russian chooses the form by the last digits, so 21 takes the same form as 1, while 3 and 5
    // each take another. The 21 row would fail under a rule that only asks whether the count is
    // one.
    const struct {
        UiLanguage language;
        int count;
        const char* expected;
    } rows[] = {
        { UiLanguage::uzbekLatin, 5, "5 ta tanilmagan yozuv bor" },
        { UiLanguage::russian, 1, "1 нераспознанная запись" },
        { UiLanguage::russian, 3, "3 нераспознанные записи" },
        { UiLanguage::russian, 5, "5 нераспознанных записей" },
        { UiLanguage::russian, 21, "21 нераспознанная запись" },
        { UiLanguage::english, 1, "1 take not recognised" },
        { UiLanguage::english, 2, "2 takes not recognised" },
    };
    for (const auto& row : rows) {
        Translations translations(row.language);
        translations.installForLogic();
        EXPECT_EQ(translate("DictationCycle", "%n ta tanilmagan yozuv bor", nullptr, row.count), row.expected);
    }
}

} // namespace
