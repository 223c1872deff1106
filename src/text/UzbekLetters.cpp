/*
 * Classifies single letters and whole words for the script conversion, using ICU properties for
 * general questions and fixed letter lists for the Uzbek alphabets. The word tests build on the
 * letter tests, and those for the two alphabets expect input already in lower case, while
 * isCamelCase and isRomanNumeral need the capitals as typed. All functions are stateless.
 */
#include "text/UzbekLetters.h"

#include <unicode/uchar.h>
#include <unicode/uscript.h>

#include <string>
#include <utility>

namespace talqo::UzbekLetters {
namespace {

UScriptCode scriptOf(char32_t c)
{
    UErrorCode status = U_ZERO_ERROR;
    const UScriptCode script = uscript_getScript(static_cast<UChar32>(c), &status);
    // A failed lookup gives a code that equals neither Latin nor Cyrillic, so the letter belongs
    // to neither.
    return U_SUCCESS(status) ? script : USCRIPT_INVALID_CODE;
}

// The canonical spelling of 1..3999 (XXI, not XVIIII).
std::u32string romanNumeral(int value)
{
    // The order must stay descending, with the subtractive pairs in their places, since the loop
    // takes the largest value that fits: 1994 gives M, CM, XC, IV.
    static constexpr std::pair<int, std::u32string_view> kDigits[]
        = { { 1000, U"M" }, { 900, U"CM" }, { 500, U"D" }, { 400, U"CD" }, { 100, U"C" }, { 90, U"XC" }, { 50, U"L" },
              { 40, U"XL" }, { 10, U"X" }, { 9, U"IX" }, { 5, U"V" }, { 4, U"IV" }, { 1, U"I" } };
    std::u32string numeral;
    for (const auto& [digitValue, digits] : kDigits) {
        for (; value >= digitValue; value -= digitValue)
            numeral += digits;
    }
    return numeral;
}

} // namespace

bool isApostropheLike(char32_t c)
{
    switch (c) {
    case U'\'':
    case U'`':
    case U'\u00B4':
    case U'\u2018':
    case U'\u2019':
    case kTurnedComma:
    case kApostrophe:
    case U'\u2032':
        return true;
    default:
        return false;
    }
}

bool isWordCharacter(char32_t c)
{
    if (c < 0x80)
        return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z');
    const auto category = u_charType(static_cast<UChar32>(c));
    // u_isalpha also accepts modifier letters, so ʻ and ʼ are part of a word. Digits are not.
    return u_isalpha(static_cast<UChar32>(c)) || category == U_NON_SPACING_MARK || category == U_COMBINING_SPACING_MARK;
}

bool isLatin(char32_t c)
{
    // The script alone is not enough: the single character Ⅷ is Latin by script but a number by
    // category. A separate combining accent has no script of its own, so it fails here too.
    return scriptOf(c) == USCRIPT_LATIN && u_isalpha(static_cast<UChar32>(c));
}

bool isCyrillic(char32_t c)
{
    return scriptOf(c) == USCRIPT_CYRILLIC && u_isalpha(static_cast<UChar32>(c));
}

bool isDigit(char32_t c)
{
    return u_isdigit(static_cast<UChar32>(c));
}

bool isLatinVowel(char32_t c)
{
    return std::u32string_view(U"aeiou").find(c) != std::u32string_view::npos;
}

bool isCyrillicVowel(char32_t c)
{
    return std::u32string_view(U"аеёиоуэюяў").find(c) != std::u32string_view::npos;
}

char32_t lower(char32_t c)
{
    // The simple mapping turns one code point into exactly one, which keeps offsets valid between
    // a word and its lowered copy.
    return static_cast<char32_t>(u_tolower(static_cast<UChar32>(c)));
}

char32_t upper(char32_t c)
{
    return static_cast<char32_t>(u_toupper(static_cast<UChar32>(c)));
}

bool isUpper(char32_t c)
{
    return u_isupper(static_cast<UChar32>(c));
}

bool isUzbekLatinLetter(char32_t lower, char32_t nextLower)
{
    if (lower == U'c')
        return nextLower == U'h';
    return (lower >= U'a' && lower <= U'z' && lower != U'w') || lower == kTurnedComma || lower == kApostrophe
        || lower == U'ş' || lower == U'ç' || lower == U'ö' || lower == U'ğ';
}

bool isUzbekLatinWord(std::u32string_view lowerWord)
{
    for (std::size_t i = 0; i < lowerWord.size(); ++i) {
        // The U'\0' after the last letter makes a final c fail, as in disc. An empty word passes.
        if (!isUzbekLatinLetter(lowerWord[i], i + 1 < lowerWord.size() ? lowerWord[i + 1] : U'\0'))
            return false;
    }
    return true;
}

bool isUzbekCyrillicWord(std::u32string_view lowerWord)
{
    for (const char32_t c : lowerWord) {
        // ё, ў, қ, ғ and ҳ lie outside the code range а to я and have to be named.
        if (!((c >= U'а' && c <= U'я') || c == U'ё' || c == U'ў' || c == U'қ' || c == U'ғ' || c == U'ҳ'))
            return false;
    }
    return true;
}

bool isCamelCase(std::u32string_view word)
{
    // A capital between small letters; abbreviations with a suffix
    // (ToshDUda, AQShda) have none.
    for (std::size_t i = 1; i + 1 < word.size(); ++i) {
        // In YouTube the T stands between u and u, in iPhone the P between i and h. The first and
        // last letters lack a neighbour and are not tested.
        if (isUpper(word[i]) && u_islower(static_cast<UChar32>(word[i - 1]))
            && u_islower(static_cast<UChar32>(word[i + 1])))
            return true;
    }
    return false;
}

bool isRomanNumeral(std::u32string_view word)
{
    // The longest canonical numeral below 4000 is MMMDCCCLXXXVIII, 3888, with 15 letters.
    if (word.empty() || word.size() > 15)
        return false;
    // Read the value leniently, then accept only its canonical spelling: that
    // keeps abbreviations such as IIV (Ichki ishlar vazirligi) out.
    static constexpr std::u32string_view kLetters = U"IVXLCDM";
    // Indexed by the position in kLetters, so the two must keep the same order.
    static constexpr int kValues[] = { 1, 5, 10, 50, 100, 500, 1000 };
    int total = 0;
    for (std::size_t i = 0; i < word.size(); ++i) {
        const auto at = kLetters.find(word[i]);
        if (at == std::u32string_view::npos)
            return false;
        const auto next = i + 1 < word.size() ? kLetters.find(word[i + 1]) : std::u32string_view::npos;
        // A letter before a larger one is subtracted. IIV reads as 1 - 1 + 5 = 5, whose canonical
        // spelling is V, so it is refused; XXI gives 21 and matches. Small letters are not in
        // kLetters, so xxi is no numeral.
        const bool subtracts = next != std::u32string_view::npos && kValues[next] > kValues[at];
        total += subtracts ? -kValues[at] : kValues[at];
    }
    return total > 0 && total < 4000 && romanNumeral(total) == word;
}

} // namespace talqo::UzbekLetters
