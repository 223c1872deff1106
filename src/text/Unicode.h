#pragma once

#include <string>
#include <string_view>
#include <vector>

// Locale-independent Unicode operations on UTF-8 text.
namespace talqo::Unicode {

// The full upper-case mapping of the root locale (ß gives SS, d gives D).
std::string upperCased(std::string_view utf8);
// Whether any character is a control or format character (categories Cc, Cf).
// Invalid UTF-8 counts as a control character.
bool hasControlCharacter(std::string_view utf8);
// The code points in order; an invalid byte gives U+FFFD.
std::vector<char32_t> codePoints(std::string_view utf8);
// bytes as valid UTF-8: every maximal ill-formed subsequence becomes U+FFFD.
std::string validUtf8(std::string_view bytes);
// Whether c is a letter, a combining mark or a number (categories L, M, N).
bool isWordCharacter(char32_t c);
// utf8 without leading and trailing white space and newlines: U+0009–U+000D,
// U+0085 and the separators (categories Zs, Zl, Zp).
std::string trimmedWhitespaceAndNewlines(std::string_view utf8);

} // namespace talqo::Unicode
