#include "text/LatinNormalizer.h"

#include "text/UzbekLetters.h"

#include <algorithm>

namespace talqo::LatinNormalizer {
namespace {

using namespace UzbekLetters;

bool isLatinLetter(const std::u32string& text, std::size_t at, std::size_t begin, std::size_t end)
{
    return at >= begin && at < end && isLatin(text[at]);
}

// How far the spelling check looks from a mark: no Uzbek word is longer, and
// a run of letters without end cannot make the check quadratic.
constexpr std::size_t kWordReach = 40;

// Whether the word around the mark at `at` is spelt as Uzbek.
bool inUzbekWord(const std::u32string& text, std::size_t at, std::size_t begin, std::size_t end)
{
    const std::size_t firstAllowed = at - std::min(at - begin, kWordReach);
    const std::size_t lastAllowed = std::min(end, at + 1 + kWordReach);
    std::size_t first = at;
    while (first > firstAllowed && (isWordCharacter(text[first - 1]) || isApostropheLike(text[first - 1])))
        --first;
    std::size_t last = at + 1;
    while (last < lastAllowed && (isWordCharacter(text[last]) || isApostropheLike(text[last])))
        ++last;
    const std::u32string_view word = std::u32string_view(text).substr(first, last - first);
    // Any mark reads as the tutuq belgisi here: only the letters decide.
    const auto letter = [&](std::size_t i) {
        return i >= word.size() ? U'\0' : isApostropheLike(word[i]) ? kApostrophe : lower(word[i]);
    };
    for (std::size_t i = 0; i < word.size(); ++i) {
        if (!isUzbekLatinLetter(letter(i), letter(i + 1)))
            return false;
    }
    return !isCamelCase(word);
}

bool takesTurnedComma(char32_t letter)
{
    return letter == U'o' || letter == U'O' || letter == U'g' || letter == U'G';
}

} // namespace

void normalize(std::u32string& text, std::size_t begin, std::size_t end)
{
    // A quote opened before a word is closed by the next mark after a word,
    // whatever letter that word ends in ('bog' is a quoted word, bog' a garden).
    bool quoteOpen = false;
    for (std::size_t i = begin; i < end; ++i) {
        const char32_t c = text[i];
        if (c == U'\n') {
            quoteOpen = false;
            continue;
        }
        if (!isApostropheLike(c))
            continue;
        const bool wordBefore = i > begin && isWordCharacter(text[i - 1]);
        const bool wordAfter = i + 1 < end && isWordCharacter(text[i + 1]);
        if (wordBefore && wordAfter) {
            if (isLatinLetter(text, i - 1, begin, end) && isLatinLetter(text, i + 1, begin, end)
                && inUzbekWord(text, i, begin, end))
                text[i] = takesTurnedComma(text[i - 1]) ? kTurnedComma : kApostrophe;
        } else if (!wordBefore && (wordAfter || (i + 1 < end && isDigit(text[i + 1])))) {
            quoteOpen = true;
        } else if (wordBefore && quoteOpen) {
            quoteOpen = false;
        } else if (wordBefore && (text[i - 1] == U'g' || text[i - 1] == U'G') && inUzbekWord(text, i, begin, end)) {
            text[i] = kTurnedComma;
        }
    }
}

} // namespace talqo::LatinNormalizer
