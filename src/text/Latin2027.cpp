/*
 * Scans a word once, merging each replaceable letter pair into one letter and copying the rest.
 * Pairs are recognised in a lower-cased copy but the output takes its case from the original, so
 * both must have the same length and positions.
 */
#include "text/Latin2027.h"

#include "text/UzbekLetters.h"
#include "text/WordCase.h"

namespace talqo::Latin2027 {
namespace {

// The letter that replaces a pair, or 0.
char32_t replacement(char32_t first, char32_t second)
{
    // Only direct neighbours count, so the mark in isʼhoq keeps s and h from merging.
    if (second == U'h')
        return first == U's' ? U'ş' : first == U'c' ? U'ç' : U'\0';
    if (second == UzbekLetters::kTurnedComma)
        return first == U'o' ? U'ö' : first == U'g' ? U'ğ' : U'\0';
    return U'\0';
}

} // namespace

std::u32string converted(std::u32string_view word)
{
    const std::u32string lower = WordCase::lowered(word);
    std::u32string out;
    out.reserve(word.size());
    for (std::size_t i = 0; i < lower.size();) {
        const char32_t letter = i + 1 < lower.size() ? replacement(lower[i], lower[i + 1]) : U'\0';
        if (letter != U'\0') {
            WordCase::appendUnit(out, std::u32string_view(&letter, 1), word, i, i + 2);
            i += 2;
        } else {
            out.push_back(word[i]);
            ++i;
        }
    }
    return out;
}

} // namespace talqo::Latin2027
