/*
 * Checks what Orthography::convert promises whatever the target script: invalid bytes are
 * replaced, white space is kept, words are converted one by one from their own script, and a
 * second pass changes nothing. It also checks that script names parse back, that a Cyrillic
 * passage survives the way through Latin, and that very long words are handled.
 */
#include "text/Orthography.h"

#include <gtest/gtest.h>

using talqo::Script;
namespace Orthography = talqo::Orthography;

TEST(Script, NamesReadBackAndNothingElseIsAScript)
{
    for (const Script script : { Script::latin, Script::cyrillic, Script::latin2027 })
        EXPECT_EQ(talqo::parseScript(talqo::scriptName(script)), script);
    // Parsing is exact: a capital, a trailing space or an empty name gives no value instead of a
    // default.
    for (const char* name : { "", "Latin", "kirill", "latin ", "2027" })
        EXPECT_FALSE(talqo::parseScript(name).has_value()) << name;
}

TEST(Orthography, InvalidUtf8IsReplacedInEveryScript)
{
    for (const Script script : { Script::latin, Script::cyrillic, Script::latin2027 }) {
        const std::string out = Orthography::convert("sh\xFF\xC0 \xE2\x80", script);
        EXPECT_NE(out.find("\xEF\xBF\xBD"), std::string::npos) << talqo::scriptName(script);
    }
    // The bad byte turns into U+FFFD where it stands, and the letters on both sides are still
    // converted.
    EXPECT_EQ(Orthography::convert("sal\xFFom", Script::cyrillic), "сал\xEF\xBF\xBDом");
}

TEST(Orthography, LinesAndWhiteSpaceAreKept)
{
    EXPECT_EQ(Orthography::convert("bir\nikki\r\n\tuch  ", Script::cyrillic), "бир\nикки\r\n\tуч  ");
    EXPECT_EQ(Orthography::convert("", Script::cyrillic), "");
}

TEST(Orthography, EachWordIsConvertedFromTheScriptItIsIn)
{
    EXPECT_EQ(Orthography::convert("Toshkent ва Самарқанд", Script::latin), "Toshkent va Samarqand");
    EXPECT_EQ(Orthography::convert("Toshkent ва Самарқанд", Script::cyrillic), "Тошкент ва Самарқанд");
    EXPECT_EQ(Orthography::convert("Toshkent ва Самарқанд", Script::latin2027), "Toşkent va Samarqand");
}

TEST(Orthography, OutputIsStableWhenConvertedAgain)
{
    // These words are the ones a second pass could spoil: a mark already put right, sʼh, a quoted
    // word and an address.
    const std::string text = "Oʻzbekiston Konstitutsiyasi, maʼno, Isʼhoq, sentabrda, 'kitob', kun.uz";
    for (const Script script : { Script::latin, Script::cyrillic, Script::latin2027 }) {
        const std::string once = Orthography::convert(text, script);
        EXPECT_EQ(Orthography::convert(once, script), once) << talqo::scriptName(script);
    }
}

TEST(Orthography, CyrillicProseRoundTripsThroughLatin)
{
    // The passage works only because its words can be recovered from Latin. Latin "obyekt" and
    // "sentabrda" no longer show ъ or я, so the way back to "объект" and "сентябрда" relies on the
    // exception dictionary; a new word here may need an entry.
    const std::string text
        = "Ўзбекистон Республикаси Вазирлар Маҳкамаси 2024 йил 15 сентябрда янги қарор қабул қилди.\n"
          "Унга кўра, мактаб ўқувчилари учун эълон қилинган танлов ғолиблари Тошкент шаҳрида "
          "тақдирланади. Маълумот учун: www.gov.uz, телефон 71-200-00-00.\n"
          "Ёшлар иттифоқи раиси объект қурилишида ишлаётган компьютер мутахассисларига "
          "миннатдорчилик билдирди ва машҳур шоир Исҳоқхон ҳақида гапирди.";
    const std::string latin = Orthography::convert(text, Script::latin);
    EXPECT_EQ(Orthography::convert(latin, Script::cyrillic), text) << latin;
}

TEST(Orthography, HugeWordsAndLinesStayLinear)
{
    // A recogniser gone wrong can repeat a syllable for a whole take.
    std::string text;
    for (int i = 0; i < 20000; ++i)
        text += "o'g'";
    const std::string latin = Orthography::convert(text, Script::latin);
    // Each "o'g'" has 4 bytes and two marks that grow from 1 byte to 2, so 80,000 bytes become
    // 120,000. No time is measured; quadratic work would show as a very slow run.
    EXPECT_EQ(latin.size(), text.size() + 20000 * 2 * 1);
    // Latin a takes one byte in UTF-8 and Cyrillic а two, hence the doubled size.
    EXPECT_EQ(Orthography::convert(std::string(200000, 'a'), Script::cyrillic).size(), 400000U);
}
