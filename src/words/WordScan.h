#pragma once

#include <string>
#include <string_view>

// Where words begin and end in recognised Uzbek, for rules that act on whole
// words: letters and digits, and an apostrophe inside a word (oʻzbek, ma'no)
// or the modifier letter ending one (togʻ).
namespace talqo::WordScan {

// Whether text[at] belongs to a word.
bool isWordPart(std::u32string_view text, std::size_t at);
// Whether a word may begin at `at`: it is not inside the word before.
bool startsWord(std::u32string_view text, std::size_t at);
// Whether a word ends before `at`: what follows is no part of it.
bool endsWord(std::u32string_view text, std::size_t at);
// c for comparing words: lower case, every apostrophe the same.
char32_t folded(char32_t c);
std::u32string folded(std::u32string_view text);

} // namespace talqo::WordScan
