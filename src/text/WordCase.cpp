/*
 * Gives a converted rendering the capitals of the letters it came from. appendUnit handles a
 * single letter or mark and looks at its neighbours to choose between Sh and SH, while appendSpan
 * judges a longer stretch by its own letters. Both reduce the question to two flags, one for the
 * first character and one for the rest, and leave the writing to append.
 */
#include "text/WordCase.h"

#include "text/UzbekLetters.h"

#include <unicode/uchar.h>

namespace talqo::WordCase {
namespace {

bool isCased(char32_t c)
{
    // ʻ and ʼ are not cased, so searches for a neighbour pass over them.
    return u_hasBinaryProperty(static_cast<UChar32>(c), UCHAR_CASED);
}

// The nearest cased letter before from, or 0.
char32_t casedBefore(std::u32string_view word, std::size_t from)
{
    for (std::size_t i = from; i > 0; --i) {
        if (isCased(word[i - 1]))
            return word[i - 1];
    }
    return 0;
}

// The nearest cased letter at or after from, or 0.
char32_t casedFrom(std::u32string_view word, std::size_t from)
{
    for (std::size_t i = from; i < word.size(); ++i) {
        if (isCased(word[i]))
            return word[i];
    }
    return 0;
}

// Whether the neighbours of word[from, to) are capitals: the next cased letter,
// or at the end of the word the previous one.
bool neighboursAreCapitals(std::u32string_view word, std::size_t from, std::size_t to)
{
    const char32_t next = casedFrom(word, to);
    // The following letter decides when there is one. In ТОШ nothing follows Ш, so the capital О
    // before it gives TOSH; a lone Ш has no neighbour and gives Sh.
    if (next != 0)
        return UzbekLetters::isUpper(next);
    const char32_t previous = casedBefore(word, from);
    return previous != 0 && UzbekLetters::isUpper(previous);
}

void append(std::u32string& out, std::u32string_view written, bool firstCapital, bool restCapital)
{
    for (std::size_t i = 0; i < written.size(); ++i) {
        const bool capital = i == 0 ? firstCapital : restCapital;
        // A character without a capital form, such as ʻ, comes back from upper unchanged.
        out.push_back(capital ? UzbekLetters::upper(written[i]) : written[i]);
    }
}

} // namespace

std::u32string lowered(std::u32string_view word)
{
    // One code point for one, so an offset found in the lowered word is valid in the original.
    std::u32string lower(word.size(), U'\0');
    for (std::size_t i = 0; i < word.size(); ++i)
        lower[i] = UzbekLetters::lower(word[i]);
    return lower;
}

void appendUnit(
    std::u32string& out, std::u32string_view written, std::u32string_view word, std::size_t from, std::size_t to)
{
    // word[from] is read at once, so from must lie inside the word.
    if (isCased(word[from])) {
        const bool capital = UzbekLetters::isUpper(word[from]);
        append(out, written, capital, capital && neighboursAreCapitals(word, from, to));
        return;
    }
    const char32_t previous = casedBefore(word, from);
    const char32_t next = casedFrom(word, to);
    // At the end of a word the capital before is enough. With no cased letter before, the
    // rendering stays small.
    const bool between = previous != 0 && UzbekLetters::isUpper(previous) && (next == 0 || UzbekLetters::isUpper(next));
    append(out, written, between, between);
}

void appendSpan(
    std::u32string& out, std::u32string_view written, std::u32string_view word, std::size_t from, std::size_t to)
{
    std::size_t letters = 0;
    std::size_t capitals = 0;
    for (std::size_t i = from; i < to; ++i) {
        if (isCased(word[i])) {
            ++letters;
            capitals += UzbekLetters::isUpper(word[i]) ? 1 : 0;
        }
    }
    const char32_t first = casedFrom(word, from);
    const bool firstCapital = first != 0 && UzbekLetters::isUpper(first);
    // For Ishoq there are 5 letters and 1 capital, so only the first is raised: Isʼhoq. ISHOQ has
    // 5 of 5 and gives ISʼHOQ. One capital alone cannot tell Capitalised from ALL CAPITALS, so its
    // neighbours are asked.
    const bool allCapitals = capitals == letters && (letters > 1 || neighboursAreCapitals(word, from, to));
    append(out, written, firstCapital, firstCapital && allCapitals);
}

} // namespace talqo::WordCase
