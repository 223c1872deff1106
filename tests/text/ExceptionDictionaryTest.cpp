/*
 * Checks the list of words whose spelling is kept apart from the letter rules, both the built-in
 * list and small ones written inside the tests. A dictionary is read from lines of tab-separated
 * fields: Latin, Cyrillic and an optional mark, which is word for entries that take no suffix and
 * suffix for endings. Matching works on UTF-32 text, so lengths count letters, not bytes. The last
 * test sends whole phrases through Orthography instead.
 */
#include "text/ExceptionDictionary.h"

#include "text/CyrillicToLatin.h"
#include "text/LatinToCyrillic.h"
#include "text/Orthography.h"
#include "text/Utf32.h"

#include <gtest/gtest.h>

using talqo::ExceptionDictionary;
namespace Utf32 = talqo::Utf32;

TEST(ExceptionDictionary, BuiltInTableReadsWithoutProblems)
{
    const auto& dictionary = ExceptionDictionary::builtIn();
    EXPECT_TRUE(dictionary.problems().empty()) << dictionary.problems().front();
    EXPECT_FALSE(dictionary.entries().empty());
}

TEST(ExceptionDictionary, EveryEntryRoundTripsCyrillicLatinCyrillic)
{
    for (const auto& entry : ExceptionDictionary::builtIn().entries()) {
        const std::string cyrillic = Utf32::encoded(entry.cyrillic);
        const std::u32string latin = talqo::CyrillicToLatin::converted(entry.cyrillic);
        EXPECT_EQ(Utf32::encoded(latin), Utf32::encoded(entry.latin)) << cyrillic;
        // The way back starts from the converted text, not from the stored Latin, so both
        // converters are exercised in a chain.
        EXPECT_EQ(Utf32::encoded(talqo::LatinToCyrillic::converted(latin)), cyrillic);
        // Whole-word entries do not match with an ending, so there is no suffixed form to test.
        if (entry.wholeWordOnly)
            continue;
        // With a suffix, in the form Uzbek Cyrillic writes it (no final ь).
        std::u32string stem = entry.cyrillic;
        // For сентябрь the stem is сентябр, so сентябрлар must give sentabrlar and come back
        // without the ь.
        if (stem.back() == U'ь')
            stem.pop_back();
        const std::u32string suffixed = stem + U"лар";
        const std::u32string suffixedLatin = talqo::CyrillicToLatin::converted(suffixed);
        EXPECT_EQ(Utf32::encoded(suffixedLatin), Utf32::encoded(entry.latin + U"lar")) << cyrillic;
        EXPECT_EQ(Utf32::encoded(talqo::LatinToCyrillic::converted(suffixedLatin)), Utf32::encoded(suffixed));
    }
}

TEST(ExceptionDictionary, MalformedLinesAreReportedAndSkipped)
{
    const ExceptionDictionary dictionary("# comment\n"
                                         "sirk\tцирк\n"
                                         "only-one-field\n"
                                         "sex\tцех\tnoun\n"
                                         "sh\tш\n"
                                         "Sirk\tЦирк\n"
                                         "pitsa\tpizza\n"
                                         "da\tда\tsuffix\n");
    // The third to seventh lines are the faulty ones. The last line is an ending, which counts
    // neither as a problem nor as an entry, so sirk is the one entry left.
    ASSERT_EQ(dictionary.problems().size(), 5U);
    // Numbering starts at one and includes the comment line, which makes only-one-field the third.
    EXPECT_EQ(dictionary.problems().front().rfind("line 3: ", 0), 0U) << dictionary.problems().front();
    EXPECT_EQ(dictionary.entries().size(), 1U);
}

TEST(ExceptionDictionary, StemsMatchOnlyBeforeAListedSuffix)
{
    const ExceptionDictionary dictionary("sirk\tцирк\nyod\tйод\tword\nsentabr\tсентябрь\nda\tда\tsuffix\n");
    // The match covers sirk, four letters, and leaves out the ending da; sirka finds nothing
    // because a is not a listed suffix.
    const auto inCircus = dictionary.matchLatin(U"sirkda");
    ASSERT_TRUE(inCircus.has_value());
    EXPECT_EQ(inCircus->length, 4U);
    EXPECT_EQ(Utf32::encoded(inCircus->written), "цирк");
    EXPECT_FALSE(dictionary.matchLatin(U"sirka").has_value()) << "сирка is vinegar";
    EXPECT_TRUE(dictionary.matchLatin(U"yod").has_value());
    // da is a listed suffix here, yet an entry marked word does not accept it.
    EXPECT_FALSE(dictionary.matchLatin(U"yodda").has_value()) << "ёдда is 'in mind'";
}

TEST(ExceptionDictionary, FinalSoftSignIsDroppedBeforeASuffixAndReadEitherWay)
{
    const ExceptionDictionary dictionary("sentabr\tсентябрь\nda\tда\tsuffix\n");
    EXPECT_EQ(Utf32::encoded(dictionary.matchLatin(U"sentabr")->written), "сентябрь");
    EXPECT_EQ(Utf32::encoded(dictionary.matchLatin(U"sentabrda")->written), "сентябр");
    EXPECT_EQ(Utf32::encoded(dictionary.matchCyrillic(U"сентябрда")->written), "sentabr");
    // Eight letters, as the match takes in the ь although the usual spelling drops it before да.
    EXPECT_EQ(dictionary.matchCyrillic(U"сентябрьда")->length, 8U);
}

TEST(ExceptionDictionary, LoansOfEachRuleConvertBothWaysWithTheirSuffixes)
{
    struct Row {
        const char* rule;
        const char* cyrillic;
        const char* latin;
    };
    const Row rows[] = {
        { "ц", "Цемент ва вакцинага акциз, процессор рецепти", "Sement va vaksinaga aksiz, protsessor retsepti" },
        { "ь", "Альбомдаги павильонлар, фильтр ва пароль", "Albomdagi pavilyonlar, filtr va parol" },
        { "ё ю я after a consonant", "Бюджетдан стажёрларга, шофёр ва пляж",
            "Byudjetdan stajyorlarga, shofyor va plyaj" },
        { "ъ", "Адъютант съёмкада", "Adyutant syomkada" },
        { "щ ы", "Община посылкаси, щётка ва пылесос", "Obshina posilkasi, shyotka va pilesos" },
        { "names", "Людмила, Фёдор ва Горький", "Lyudmila, Fyodor va Gorkiy" },
    };
    // Both columns serve as input and as expected result, so a new row needs spellings that
    // survive both directions.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.rule);
        EXPECT_EQ(talqo::Orthography::convert(row.cyrillic, talqo::Script::latin), row.latin);
        EXPECT_EQ(talqo::Orthography::convert(row.latin, talqo::Script::cyrillic), row.cyrillic);
    }
}
