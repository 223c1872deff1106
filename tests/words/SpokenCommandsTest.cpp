/*
 * Pins down how Uzbek punctuation commands spoken in a take become marks and line breaks. One
 * table checks the resulting text, in Latin, Cyrillic and the 2027 Latin spelling; the second test
 * checks the newLines flag that apply returns beside the text.
 */
#include "words/SpokenCommands.h"

#include <gtest/gtest.h>

#include <string>

namespace {

namespace SpokenCommands = talqo::SpokenCommands;

struct CommandCase {
    const char* label;
    std::string said;
    std::string written;
};

TEST(SpokenCommands, MarksAreSetAsAWriterWould)
{
    // Longer commands must win over the words inside them: "ikki nuqta" is a colon although
    // "nuqta" alone is a period. A sentence end makes the next word start with a capital, even
    // across a line break ("tamom.\nKeyin"), while a line break alone does not
    // ("birinchi\nikkinchi"). Punctuation the model put around a command is absorbed, so
    // "talabasi, vergul, salom. Nuqta." keeps one comma and one period. Without a command even odd
    // spacing is returned unchanged.
    const CommandCase cases[] {
        { "comma and period", "talabasi vergul salom nuqta", "talabasi, salom." },
        { "capital after a sentence end", "salom nuqta bugun havo yaxshi undov belgisi", "salom. Bugun havo yaxshi!" },
        { "question", "qalaysiz so'roq belgisi", "qalaysiz?" },
        { "colon and semicolon", "ro'yxat ikki nuqta olma nuqtali vergul nok", "ro'yxat: olma; nok" },
        { "dash between spaces", "Toshkent tire poytaxt", "Toshkent \u2014 poytaxt" },
        { "brackets hold no spaces", "kitob qavs och yangi qavs yop bor", "kitob (yangi) bor" },
        { "quotes hold no spaces", "u qo'shtirnoq och salom qo'shtirnoq yop dedi", "u \u00ABsalom\u00BB dedi" },
        { "new line", "birinchi yangi qator ikkinchi", "birinchi\nikkinchi" },
        { "new paragraph starts a sentence", "birinchi nuqta yangi xatboshi ikkinchi", "birinchi.\n\nIkkinchi" },
        { "command first in the take", "vergul keyin", ", keyin" },
        { "only a command", "nuqta", "." },
        { "dash first in the take", "tire javob", "\u2014 javob" },
        { "command in capitals", "salom VERGUL dunyo", "salom, dunyo" },
        { "model punctuation around the command", "talabasi, vergul, salom. Nuqta.", "talabasi, salom." },
        { "model commas around a capital command", "Salom, Vergul, dunyo.", "Salom, dunyo." },
        { "turned comma", "qalaysiz soʻroq belgisi", "qalaysiz?" },
        { "modifier apostrophe", "qalaysiz soʼroq belgisi", "qalaysiz?" },
        { "right single quote", "u qo’shtirnoq och ha qo’shtirnoq yop", "u \u00ABha\u00BB" },
        { "Cyrillic", "салом вергул дунё нуқта", "салом, дунё." },
        { "Cyrillic two words", "нима сўроқ белгиси янги қатор ҳа", "нима?\nҲа" },
        { "2027 Latin", "nima söroq belgisi qöştirnoq oç ha qöştirnoq yop", "nima? «Ha»" },
        { "several spaces inside a command", "ha  yangi   qator yo'q", "ha\nyo'q" },
        { "a word merely containing a command", "vergullar va nuqtalar", "vergullar va nuqtalar" },
        { "phrase that is no command", "nuqtai nazar", "nuqtai nazar" },
        { "apostrophe joins the word", "vergul'ni", "vergul'ni" },
        { "no commands, text untouched", "  salom ,dunyo  ", "  salom ,dunyo  " },
        { "two marks in a row", "nima so'roq belgisi undov belgisi", "nima?!" },
        { "period then new line", "tamom nuqta yangi qator keyin", "tamom.\nKeyin" },
    };
    for (const CommandCase& c : cases)
        EXPECT_EQ(SpokenCommands::apply(c.said).text, c.written) << c.label;
}

TEST(SpokenCommands, ToldWhenALineBreakIsMade)
{
    // The line command and the paragraph command both raise the flag, here one in each script; a
    // comma command changes the text without raising it.
    EXPECT_TRUE(SpokenCommands::apply("a yangi qator b").newLines);
    EXPECT_TRUE(SpokenCommands::apply("a янги хатбоши").newLines);
    EXPECT_FALSE(SpokenCommands::apply("a vergul b").newLines);
    EXPECT_FALSE(SpokenCommands::apply("a\nb").newLines) << "only lines made by a command count";
}

} // namespace
