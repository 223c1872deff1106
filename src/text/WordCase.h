#pragma once

#include <string>
#include <string_view>

// Carrying a word's capitals across a change of script, where one letter may
// become two (Ш → Sh) or two one (Sh → Ш).
namespace talqo::WordCase {

std::u32string lowered(std::u32string_view word);

// Appends written (lower case), the rendering of word[from, to), in the case
// of that source: a capital gives a capital first letter, and the rest of a
// longer rendering is in capitals only where the neighbouring letters are
// (Шаҳар → Shahar, ШАҲАР → SHAHAR). A caseless source (the tutuq belgisi)
// is in capitals between capitals.
void appendUnit(
    std::u32string& out, std::u32string_view written, std::u32string_view word, std::size_t from, std::size_t to);

// Appends written (lower case), the rendering of word[from, to) as a whole,
// in capitals, capitalised or in lower case as that part of the word is.
void appendSpan(
    std::u32string& out, std::u32string_view written, std::u32string_view word, std::size_t from, std::size_t to);

} // namespace talqo::WordCase
