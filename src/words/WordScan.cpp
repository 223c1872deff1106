/*
 * Decides from a character and its direct neighbours whether it belongs to a word, builds both
 * boundary tests on that answer, and folds text for comparison.
 */
#include "words/WordScan.h"

#include "text/UzbekLetters.h"

namespace talqo::WordScan {
namespace {

bool isLetterOrDigit(char32_t c)
{
    return UzbekLetters::isWordCharacter(c) || UzbekLetters::isDigit(c);
}

} // namespace

bool isWordPart(std::u32string_view text, std::size_t at)
{
    if (at >= text.size())
        return false;
    const char32_t c = text[at];
    if (isLetterOrDigit(c))
        return true;
    if (!UzbekLetters::isApostropheLike(c) || at == 0 || !UzbekLetters::isWordCharacter(text[at - 1]))
        return false;
    // A quote closing after a word is no part of it; the modifier letters are.
    const bool letterFollows = at + 1 < text.size() && UzbekLetters::isWordCharacter(text[at + 1]);
    // In "ma'no" the mark counts because n follows it; with no letter after it, only these two
    // characters still count.
    return letterFollows || c == UzbekLetters::kTurnedComma || c == UzbekLetters::kApostrophe;
}

bool startsWord(std::u32string_view text, std::size_t at)
{
    return at == 0 || !isWordPart(text, at - 1);
}

bool endsWord(std::u32string_view text, std::size_t at)
{
    // At the end of the text isWordPart is false, so a word ends there too.
    return !isWordPart(text, at);
}

char32_t folded(char32_t c)
{
    return UzbekLetters::isApostropheLike(c) ? U'\'' : UzbekLetters::lower(c);
}

// Gives one character for each one read, so a position in the folded text is the same position in
// the original.
std::u32string folded(std::u32string_view text)
{
    std::u32string out;
    out.reserve(text.size());
    for (const char32_t c : text)
        out += folded(c);
    return out;
}

} // namespace talqo::WordScan
