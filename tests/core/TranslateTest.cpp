#include "core/Translate.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using talqo::translate;
using talqo::withValues;

// Restores the source texts after a test that installs a translator.
struct TranslatorGuard {
    ~TranslatorGuard() { talqo::installTranslator({}); }
};

TEST(TranslateTest, SourceUntilATranslatorIsInstalledAndWhereItHasNone)
{
    const TranslatorGuard guard;
    EXPECT_EQ(translate("Ctx", "Bekor qilindi"), "Bekor qilindi");
    EXPECT_EQ(translate("Ctx", "%n ta yozuv", nullptr, 3), "3 ta yozuv");

    std::string asked;
    talqo::installTranslator([&](const char* context, const char* source, const char*, int) -> std::string {
        asked = std::string(context) + "/" + source;
        return std::string(source) == "Bekor qilindi" ? "Отменено" : "";
    });
    EXPECT_EQ(translate("Ctx", "Bekor qilindi"), "Отменено");
    EXPECT_EQ(asked, "Ctx/Bekor qilindi");
    EXPECT_EQ(translate("Ctx", "Nusxalandi"), "Nusxalandi") << "an untranslated text falls back to its source";

    talqo::installTranslator([](const char*, const char*, const char*, int) -> std::string { return "%n записи"; });
    EXPECT_EQ(translate("Ctx", "%n ta yozuv", nullptr, 12), "12 записи") << "%n is filled after translation";

    talqo::installTranslator({});
    EXPECT_EQ(translate("Ctx", "Bekor qilindi"), "Bekor qilindi");
}

TEST(TranslateTest, ValuesFillPlaceholdersInOnePass)
{
    const struct {
        const char* name;
        const char* text;
        std::initializer_list<std::string_view> values;
        const char* expected;
    } rows[] = {
        { "in order", "%1 va %2", { "a", "b" }, "a va b" },
        { "reordered by a translation", "%2 и %1", { "a", "b" }, "b и a" },
        { "a value's own placeholder stays", "%1: %2", { "50%2", "x" }, "50%2: x" },
        { "missing value leaves the placeholder", "%1 %3", { "a" }, "a %3" },
        { "percent signs that are no placeholder", "100% %n %", { "a" }, "100% %n %" },
        { "placeholder at the end", "kod %1", { "404" }, "kod 404" },
    };
    for (const auto& row : rows)
        EXPECT_EQ(withValues(row.text, row.values), row.expected) << row.name;
}

} // namespace
