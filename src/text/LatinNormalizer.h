#pragma once

#include <string>

namespace talqo::LatinNormalizer {

// Writes the apostrophe-like marks inside Uzbek Latin words of text[begin, end)
// as the letters they stand for: U+02BB after o and g (oʻ, gʻ, also at the end
// of a word: togʻ), U+02BC elsewhere (maʼno, Isʼhoq). Quotation marks stay
// quotation marks ('kitob', and a closing quote after a word that ends in g);
// words that are not Uzbek (don't, McDonald's) are left as written. Cyrillic
// letters that look Latin (а е о р с х у, А В Е К М Н О Р С Т Х У) inside a
// word that is otherwise Latin become their Latin twins; Cyrillic words and
// words mostly Cyrillic keep them. One code point changes for one, so
// positions stay valid.
void normalize(std::u32string& text, std::size_t begin, std::size_t end);

} // namespace talqo::LatinNormalizer
