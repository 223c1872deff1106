/*
 * Converts a table of texts to Script::latin2027 and compares each whole result. The inputs are
 * Latin with clean or messy marks, Cyrillic, and text that has to come through unchanged.
 */
#include "text/Orthography.h"

#include "OrthographyCase.h"

#include <gtest/gtest.h>

using talqo::Script;

namespace {

// The mark in sʼh keeps s and h two letters, so "Isʼhoq" gets no ş, and "Ishoq" gets its mark back
// instead of one. In "mashhur" only the first h joins the s, which gives "maşhur".
const OrthographyCase kRows[] = {
    { "sh is ş", "Toshkent shahri", "Toşkent şahri" },
    { "ch is ç", "choy ichdik", "çoy içdik" },
    { "oʻ is ö, gʻ is ğ", "Oʻzbekiston togʻlari", "Özbekiston toğlari" },
    { "messy marks are read first", "O'zbekiston g'alabasi", "Özbekiston ğalabasi" },
    { "capitals", "Shahar SHAHAR Chorsu CHORSU Oʻrik OʻRIK Gʻafur", "Şahar ŞAHAR Çorsu ÇORSU Örik ÖRIK Ğafur" },
    { "s and h kept apart stay", "Isʼhoq, asʼhob", "Isʼhoq, asʼhob" },
    { "s and h of a listed word that lost its mark stay", "Ishoq", "Isʼhoq" },
    { "sh + h", "mashhur", "maşhur" },
    { "the tutuq belgisi stays", "maʼno, sanʼat", "maʼno, sanʼat" },
    { "the other letters stay", "qishloq xoʻjaligi, tong, yangi", "qişloq xöjaligi, tong, yangi" },
    { "from Cyrillic", "Ўзбекистон шаҳарлари, Исҳоқ", "Özbekiston şaharlari, Isʼhoq" },
    { "addresses and foreign words stay", "https://sh.uz Windows", "https://sh.uz Windows" },
    { "everyday speech", "Choyxonada o'tirib, shirin gap qildik.", "Çoyxonada ötirib, şirin gap qildik." },
};

} // namespace

TEST(Latin2027, RowsFollowTheirRules)
{
    for (const auto& row : kRows)
        EXPECT_EQ(talqo::Orthography::convert(row.input, Script::latin2027), row.expected) << row.rule;
}
