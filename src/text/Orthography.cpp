/*
 * Rewrites text word by word in the chosen script. convert decodes it, gets from VerbatimSpans the
 * stretches to copy untouched and hands the prose between them to appendProse, which normalises
 * marks in place, cuts words out with wordEnd and passes those not glued to digits to written.
 * There scriptOf decides which converter applies, if any. All steps share offsets into the one
 * decoded string, so its length must not change once the spans are found.
 */
#include "text/Orthography.h"

#include "text/CyrillicToLatin.h"
#include "text/ExceptionDictionary.h"
#include "text/Latin2027.h"
#include "text/LatinNormalizer.h"
#include "text/LatinToCyrillic.h"
#include "text/Utf32.h"
#include "text/UzbekLetters.h"
#include "text/VerbatimSpans.h"
#include "text/WordCase.h"

namespace talqo::Orthography {
namespace {

using namespace UzbekLetters;

bool isModifierMark(char32_t c)
{
    return c == kTurnedComma || c == kApostrophe;
}

// Where the word starting at `begin` ends: letters, the marks between them
// (a mark left as written keeps a foreign word whole: McDonald's), and ʻ after
// a final g (togʻ).
std::size_t wordEnd(const std::u32string& text, std::size_t begin, std::size_t end)
{
    // text[begin] must be a word character: the first turn then takes it, so text[i - 1] below
    // stays inside the word.
    std::size_t i = begin;
    while (i < end) {
        if (isWordCharacter(text[i])) {
            ++i;
        } else if (isApostropheLike(text[i]) && i + 1 < end && isWordCharacter(text[i + 1])) {
            // A mark counts only with a letter after it, so the quote that closes 'kitob' is left
            // outside the word.
            ++i;
        } else if (text[i] == kTurnedComma && (text[i - 1] == U'g' || text[i - 1] == U'G')) {
            return i + 1;
        } else {
            break;
        }
    }
    return i;
}

enum class WordScript { latin, cyrillic, other };

WordScript scriptOf(std::u32string_view word)
{
    const std::u32string lower = WordCase::lowered(word);
    bool latin = true;
    bool cyrillic = true;
    for (const char32_t c : word) {
        // Unicode assigns ʻ and ʼ to neither script, so isLatin and isCyrillic would both refuse
        // them and oʻzbek would count as other.
        if (isModifierMark(c))
            continue;
        latin = latin && isLatin(c);
        cyrillic = cyrillic && isCyrillic(c);
    }
    if (latin && isUzbekLatinWord(lower) && !isCamelCase(word) && !isRomanNumeral(word))
        return WordScript::latin;
    if (cyrillic && isUzbekCyrillicWord(lower))
        return WordScript::cyrillic;
    return WordScript::other;
}

// A listed word that lost the ʼ between s and h gets it back (Ishoq → Isʼhoq).
std::u32string withSeparator(std::u32string_view word)
{
    // The lookup gets a lowered copy of equal length, so match->length fits word too; whatever
    // follows the match, such as a suffix, is kept as typed.
    const auto match = ExceptionDictionary::builtIn().matchWithoutSeparator(WordCase::lowered(word));
    if (!match)
        return std::u32string(word);
    std::u32string spelt;
    WordCase::appendSpan(spelt, match->written, word, 0, match->length);
    spelt.append(word.substr(match->length));
    return spelt;
}

std::u32string written(std::u32string_view word, Script script, bool normalizeLatin)
{
    switch (scriptOf(word)) {
    case WordScript::latin:
        if (script == Script::cyrillic)
            return LatinToCyrillic::converted(word);
        if (script == Script::latin2027)
            return Latin2027::converted(withSeparator(word));
        if (normalizeLatin)
            return withSeparator(word);
        break;
    case WordScript::cyrillic:
        if (script == Script::latin)
            return CyrillicToLatin::converted(word);
        // Cyrillic reaches the 2027 alphabet by way of the 1995 spelling.
        if (script == Script::latin2027)
            return Latin2027::converted(CyrillicToLatin::converted(word));
        break;
    case WordScript::other:
        break;
    }
    return std::u32string(word);
}

void appendProse(
    std::u32string& out, std::u32string& text, std::size_t begin, std::size_t end, Script script, bool normalizeLatin)
{
    // This has to come before the words are judged: scriptOf skips only ʻ and ʼ, so a word still
    // holding a plain ' would count as other and stay unconverted.
    if (script != Script::latin || normalizeLatin)
        LatinNormalizer::normalize(text, begin, end);
    for (std::size_t i = begin; i < end;) {
        if (!isWordCharacter(text[i])) {
            out.push_back(text[i++]);
            continue;
        }
        const std::size_t last = wordEnd(text, i, end);
        const std::u32string_view word = std::u32string_view(text).substr(i, last - i);
        // Letters glued to digits are codes (A4, mp3, 5G), not words.
        const bool codeLike = (i > begin && isDigit(text[i - 1])) || (last < end && isDigit(text[last]));
        // In 5-sinf the hyphen parts the digit from the letters, so sinf is still converted.
        if (codeLike)
            out.append(word);
        else
            out += written(word, script, normalizeLatin);
        i = last;
    }
}

} // namespace

std::string convert(std::string_view utf8, Script script, bool normalizeLatin)
{
    std::u32string text = Utf32::decoded(utf8);
    std::u32string out;
    // The extra eighth leaves room for letters that become two, such as ш to sh; it is no limit.
    out.reserve(text.size() + text.size() / 8);
    std::size_t prose = 0;
    for (const auto& verbatim : VerbatimSpans::find(text)) {
        appendProse(out, text, prose, verbatim.begin, script, normalizeLatin);
        out.append(text, verbatim.begin, verbatim.end - verbatim.begin);
        prose = verbatim.end;
    }
    appendProse(out, text, prose, text.size(), script, normalizeLatin);
    return Utf32::encoded(out);
}

} // namespace talqo::Orthography
