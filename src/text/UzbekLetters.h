#pragma once

#include <string_view>

// The letters of Uzbek in its two scripts, and the marks that stand for the
// modifier letters when a writer or a recogniser has no better key.
namespace talqo::UzbekLetters {

// The turned comma of oʻ and gʻ.
inline constexpr char32_t kTurnedComma = U'\u02BB';
// The tutuq belgisi (the apostrophe of maʼno).
inline constexpr char32_t kApostrophe = U'\u02BC';

// ' ` ´ ‘ ’ ʻ ʼ ′: what recognisers and keyboards write for oʻ, gʻ and the tutuq belgisi.
bool isApostropheLike(char32_t c);
// A letter or a combining mark (words keep their accents).
bool isWordCharacter(char32_t c);
bool isLatin(char32_t c);
bool isCyrillic(char32_t c);
bool isDigit(char32_t c);
// a e i o u (lower case).
bool isLatinVowel(char32_t c);
// а е ё и о у э ю я ў (lower case).
bool isCyrillicVowel(char32_t c);

char32_t lower(char32_t c);
char32_t upper(char32_t c);
bool isUpper(char32_t c);

// Whether a lower-case letter belongs to the 1995 or the 2027 alphabet (c
// only in ch; ʻ and ʼ count as letters).
bool isUzbekLatinLetter(char32_t lower, char32_t nextLower);
// Whether a lower-case Latin word is spelt with the letters of the 1995 or the
// 2027 alphabet only (no w, no c outside ch, no accents but ş ç ö ğ).
bool isUzbekLatinWord(std::u32string_view lowerWord);
// Whether a lower-case Cyrillic word uses only the letters of Uzbek Cyrillic.
bool isUzbekCyrillicWord(std::u32string_view lowerWord);
// Whether a word is CamelCase (YouTube, iPhone): a brand name, not Uzbek prose.
bool isCamelCase(std::u32string_view word);
// Whether a word is a Roman numeral in capitals (XXI asr, II jahon urushi).
bool isRomanNumeral(std::u32string_view word);

} // namespace talqo::UzbekLetters
