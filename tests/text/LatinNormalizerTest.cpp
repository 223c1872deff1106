/*
 * Checks how Orthography::convert tidies text for Script::latin: it settles which mark follows a
 * letter, puts a lost mark back into listed words and swaps Cyrillic look-alikes inside Latin
 * words. Quotes, addresses, numbers and foreign words in the table must come through unchanged.
 * Two further tests pass false as the third argument, to see what that switches off for Latin and
 * what stays on for the other scripts.
 */
#include "text/Orthography.h"

#include "OrthographyCase.h"

#include <gtest/gtest.h>

using talqo::Script;

namespace {

const OrthographyCase kRows[] = {
    { "ASCII apostrophe", "o'g'il", "oʻgʻil" },
    { "grave accent", "o`g`il", "oʻgʻil" },
    { "acute accent", "o´g´il", "oʻgʻil" },
    { "left single quotation mark", "o‘g‘il", "oʻgʻil" },
    { "right single quotation mark", "o’g’il", "oʻgʻil" },
    { "modifier apostrophe after o and g", "oʼgʼil", "oʻgʻil" },
    { "prime", "o′g′il", "oʻgʻil" },
    { "already right", "oʻgʻil maʼno", "oʻgʻil maʼno" },
    { "tutuq belgisi after other letters", "ma'no, ta`lim, qat’iy, san‘at, maʻno",
        "maʼno, taʼlim, qatʼiy, sanʼat, maʼno" },
    { "tutuq belgisi in sʼh", "Is'hoq", "Isʼhoq" },
    { "a listed sʼh that lost its mark gets it back", "Ishoq, ISHOQ, ashobi", "Isʼhoq, ISʼHOQ, asʼhobi" },
    { "capitals", "O'zbekiston, G'afur", "Oʻzbekiston, Gʻafur" },
    { "all capitals stay all capitals", "O'ZBEKISTON, MA'NO", "OʻZBEKISTON, MAʼNO" },
    { "gʻ at the end of a word", "tog', bog' Qoratog'", "togʻ, bogʻ Qoratogʻ" },
    { "gʻ at the end before a suffix", "bog'da tog'lar", "bogʻda togʻlar" },
    { "quotes stay quotes, also after a final g or o", "'kitob' 'bog' 'radio' ‘Toshkent’",
        "'kitob' 'bog' 'radio' ‘Toshkent’" },
    { "a quoted word with oʻ", "'O'zbekiston' gazetasi", "'Oʻzbekiston' gazetasi" },
    { "after a closed quote a final g' is gʻ again", "'salom' dedi va bog' tomon ketdi",
        "'salom' dedi va bogʻ tomon ketdi" },
    { "a quote does not run past the line", "'bir\ntog'", "'bir\ntogʻ" },
    { "foreign words stay", "McDonald's, rock'n'roll", "McDonald's, rock'n'roll" },
    { "numbers stay", "5'000 10:30 9,8 3'4\"", "5'000 10:30 9,8 3'4\"" },
    { "addresses stay", "https://example.uz/o'zbek o'g'il@mail.uz", "https://example.uz/o'zbek o'g'il@mail.uz" },
    { "everyday speech", "Bo'ldi, men o'zim ko'raman. Ma'qulmi?", "Boʻldi, men oʻzim koʻraman. Maʼqulmi?" },
    { "news", "O'zbekiston Respublikasi Oliy Majlisining qarori e'lon qilindi",
        "Oʻzbekiston Respublikasi Oliy Majlisining qarori eʼlon qilindi" },
    // Cyrillic look-alikes are spelt with escapes: on the page they cannot be told apart.
    { "Cyrillic а е о р с х у in a Latin word",
        "s\u0430l\u043Em, k\u0435ch\u0430, \u0441hiroyli, ko'\u0440, \u0445ush, \u0443axshi",
        "salom, kecha, chiroyli, koʻp, xush, yaxshi" },
    { "capitals in a word of capitals", "\u0422\u041ESHK\u0415NT, \u0425\u041ERAZ\u041C, \u0410ND\u0418JON",
        "TOSHKENT, XORAZM, \u0410ND\u0418JON" },
    { "a capital at the start", "\u041Enam, \u0421hiroqchi, \u0412ahor, \u041Aitob", "Onam, Chiroqchi, Bahor, Kitob" },
    { "before the marks of oʻ and gʻ", "\u043E'g'il, t\u043Eg', b\u043E'ldi, m\u0430'no",
        "oʻgʻil, togʻ, boʻldi, maʼno" },
    { "Cyrillic words are Cyrillic", "сор сох хор", "sor sox xor" },
    { "mostly Cyrillic words stay as written", "д\u0061рахт Toshk\u0435нтда \u0441\u006F\u0440\u043E\u0445",
        "д\u0061рахт Toshk\u0435нтда \u0441\u006F\u0440\u043E\u0445" },
    { "look-alikes only: the Latin ones outnumber", "p\u0430pa", "papa" },
    { "an address keeps its letters", "https://s\u0430lom.uz", "https://s\u0430lom.uz" },
};

} // namespace

TEST(LatinNormalizer, RowsFollowTheirRules)
{
    // The third argument is left out, so these rows also pin its default: normalisation is on.
    for (const auto& row : kRows)
        EXPECT_EQ(talqo::Orthography::convert(row.input, Script::latin), row.expected) << row.rule;
}

TEST(LatinNormalizer, SwitchedOffLeavesLatinAsWrittenButStillConvertsCyrillic)
{
    // With false, neither marks nor look-alikes in Latin words are touched, yet ўғил is still
    // converted and gets proper ʻ marks.
    EXPECT_EQ(talqo::Orthography::convert("o'g'il va ўғил", Script::latin, false), "o'g'il va oʻgʻil");
    EXPECT_EQ(talqo::Orthography::convert("s\u0430lom", Script::latin, false), "s\u0430lom");
}

TEST(LatinNormalizer, OtherScriptsAlwaysReadTheMarks)
{
    EXPECT_EQ(talqo::Orthography::convert("o'g'il", Script::cyrillic, false), "ўғил");
    EXPECT_EQ(talqo::Orthography::convert("o'g'il", Script::latin2027, false), "öğil");
    EXPECT_EQ(talqo::Orthography::convert("s\u0430lom \u043E'g'il", Script::cyrillic, false), "салом ўғил");
    EXPECT_EQ(talqo::Orthography::convert("s\u0430lom \u043E'g'il", Script::latin2027, false), "salom öğil");
}
