#include "text/LatinNormalizer.h"

#include "text/UzbekLetters.h"

#include <algorithm>
#include <iterator>
#include <utility>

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

// The Cyrillic letters drawn like Latin ones, each with its Latin twin.
constexpr std::pair<char32_t, char32_t> kLookAlikes[] = {
    { U'\u0430', U'a' },
    { U'\u0435', U'e' },
    { U'\u043E', U'o' },
    { U'\u0440', U'p' },
    { U'\u0441', U'c' },
    { U'\u0445', U'x' },
    { U'\u0443', U'y' },
    { U'\u0410', U'A' },
    { U'\u0412', U'B' },
    { U'\u0415', U'E' },
    { U'\u041A', U'K' },
    { U'\u041C', U'M' },
    { U'\u041D', U'H' },
    { U'\u041E', U'O' },
    { U'\u0420', U'P' },
    { U'\u0421', U'C' },
    { U'\u0422', U'T' },
    { U'\u0425', U'X' },
    { U'\u0423', U'Y' },
};

char32_t latinTwin(char32_t cyrillic)
{
    for (const auto& [from, to] : kLookAlikes) {
        if (from == cyrillic)
            return to;
    }
    return U'\0';
}

bool hasCyrillicTwin(char32_t latin)
{
    return std::any_of(std::begin(kLookAlikes), std::end(kLookAlikes),
        [latin](const std::pair<char32_t, char32_t>& pair) { return pair.second == latin; });
}

// A word typed partly on a Cyrillic layout (sаlom with а from the other
// keyboard) is written in Latin letters when it is Latin otherwise: no
// Cyrillic letter without a Latin twin, and a Latin letter that has no
// Cyrillic twin (g, l, s...) or, among look-alikes only, more Latin letters.
// A Cyrillic word, or a mixed one that is mostly Cyrillic, stays as written.
void latinizeLookAlikes(std::u32string& text, std::size_t begin, std::size_t end)
{
    for (std::size_t i = begin; i < end;) {
        if (!isWordCharacter(text[i])) {
            ++i;
            continue;
        }
        std::size_t last = i;
        std::size_t twins = 0;
        std::size_t latinTwins = 0;
        bool plainLatin = false;
        bool plainCyrillic = false;
        for (; last < end; ++last) {
            const char32_t c = text[last];
            if (isApostropheLike(c) && last + 1 < end && isWordCharacter(text[last + 1]))
                continue;
            if (!isWordCharacter(c))
                break;
            if (latinTwin(c) != U'\0')
                ++twins;
            else if (isCyrillic(c))
                plainCyrillic = true;
            else if (isLatin(c) && hasCyrillicTwin(c))
                ++latinTwins;
            else if (isLatin(c))
                plainLatin = true;
        }
        if (twins > 0 && !plainCyrillic && (plainLatin || latinTwins > twins)) {
            for (std::size_t at = i; at < last; ++at) {
                if (const char32_t twin = latinTwin(text[at]); twin != U'\0')
                    text[at] = twin;
            }
        }
        i = last;
    }
}

bool takesTurnedComma(char32_t letter)
{
    return letter == U'o' || letter == U'O' || letter == U'g' || letter == U'G';
}

} // namespace

void normalize(std::u32string& text, std::size_t begin, std::size_t end)
{
    // First, so that the marks below see the word's Latin letters (оʻgʻil with a Cyrillic о).
    latinizeLookAlikes(text, begin, end);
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
