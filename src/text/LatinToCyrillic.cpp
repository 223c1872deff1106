/*
 * Rewrites a Latin word in Cyrillic from left to right. The exception dictionary settles the whole
 * word or its opening stem, then step converts what remains, one letter or letter group at a time.
 * Rules look at a lower-cased copy, while the original word and the source range go to WordCase
 * for the capitals, so the two strings must match position for position.
 */
#include "text/LatinToCyrillic.h"

#include "text/ExceptionDictionary.h"
#include "text/UzbekLetters.h"
#include "text/WordCase.h"

namespace talqo::LatinToCyrillic {
namespace {

using UzbekLetters::kApostrophe;
using UzbekLetters::kTurnedComma;

// The letters that stand alone, position for position (the digraphs and the
// context rules are in Writer::step). The 2027 letters read back as the sounds
// they write.
constexpr std::u32string_view kLatinLetters = U"abdfghijklmnopqrstuvxyzşçöğ";
// Must stay the same length and order as kLatinLetters, since single uses the index found there; a
// letter inserted in one alone shifts those after it.
constexpr std::u32string_view kCyrillicLetters = U"абдфгҳижклмнопқрстувхйзшчўғ";
// yo yu ya ye written as one letter.
constexpr std::u32string_view kIotatedVowels = U"ouae";
constexpr std::u32string_view kIotatedLetters = U"ёюяе";

std::u32string_view single(char32_t c)
{
    const std::size_t at = kLatinLetters.find(c);
    return at == std::u32string_view::npos ? std::u32string_view {} : kCyrillicLetters.substr(at, 1);
}

std::u32string_view iotated(char32_t vowel)
{
    const std::size_t at = kIotatedVowels.find(vowel);
    return at == std::u32string_view::npos ? std::u32string_view {} : kIotatedLetters.substr(at, 1);
}

class Writer {
public:
    explicit Writer(std::u32string_view word)
        : m_word(word)
        , m_lower(WordCase::lowered(word))
    {
    }

    // Call once per Writer: m_out is not cleared, so a second call would append the word again.
    std::u32string converted()
    {
        // Rules after a matched stem still see its letters through m_lower, so an e right after it
        // is not taken for the start of the word.
        std::size_t i = 0;
        if (const auto match = ExceptionDictionary::builtIn().matchLatin(m_lower)) {
            WordCase::appendSpan(m_out, match->written, m_word, 0, match->length);
            i = match->length;
        }
        while (i < m_lower.size())
            i = step(i);
        return m_out;
    }

private:
    // Reading past the end gives a null character that matches no rule, so lookahead needs no
    // bounds checks.
    char32_t at(std::size_t i) const { return i < m_lower.size() ? m_lower[i] : U'\0'; }

    // oʻ is two code points, so a turned comma counts as a vowel only when o stands before it;
    // after g it belongs to a consonant.
    bool vowelBefore(std::size_t i) const
    {
        return i > 0
            && (UzbekLetters::isLatinVowel(m_lower[i - 1]) || m_lower[i - 1] == U'ö'
                || (m_lower[i - 1] == kTurnedComma && i > 1 && m_lower[i - 2] == U'o'));
    }

    // -tsiya and -tsion come from Russian -ция, -цион (konstitutsiya, ratsional).
    bool startsTsiyaOrTsion(std::size_t i) const
    {
        return at(i) == U't' && at(i + 1) == U's' && at(i + 2) == U'i'
            && ((at(i + 3) == U'y' && at(i + 4) == U'a') || (at(i + 3) == U'o' && at(i + 4) == U'n'));
    }

    std::size_t emit(std::u32string_view written, std::size_t from, std::size_t to)
    {
        WordCase::appendUnit(m_out, written, m_word, from, to);
        return to;
    }

    // Returns the index of the next unread letter, which is past i in every branch, so the loop in
    // converted ends. Groups are tested before single letters; otherwise sh would come out as с
    // and ҳ.
    std::size_t step(std::size_t i)
    {
        const char32_t c = m_lower[i];
        const char32_t next = at(i + 1);
        if (c == U'o' && next == kTurnedComma)
            return emit(U"ў", i, i + 2);
        if (c == U'g' && next == kTurnedComma)
            return emit(U"ғ", i, i + 2);
        if (c == U's' && next == kApostrophe && at(i + 2) == U'h') {
            // sʼh: the mark only keeps s and h apart (Isʼhoq, asʼhob).
            emit(U"с", i, i + 1);
            return emit(U"ҳ", i + 2, i + 3);
        }
        if (c == U's' && next == U'h')
            return emit(U"ш", i, i + 2);
        if (c == U'c' && next == U'h')
            return emit(U"ч", i, i + 2);
        // Only ts is consumed. In -tsiya the next steps turn i into и and ya into я, giving ция.
        if (startsTsiyaOrTsion(i))
            return emit(U"ц", i, i + 2);
        // yoʻ is й + ў (yoʻl), not ё.
        if (c == U'y' && !iotated(next).empty() && !(next == U'o' && at(i + 2) == kTurnedComma))
            return emit(iotated(next), i, i + 2);
        // э is written at the start and after a vowel, as in poema, поэма; after a consonant it is
        // е. A ye was already taken above as one letter.
        if (c == U'e')
            return emit(i == 0 || vowelBefore(i) ? U"э" : U"е", i, i + 1);
        // Marks belonging to oʻ, gʻ and sʼh were consumed above, so what is left is a separate
        // sign: maʼno becomes маъно.
        if (c == kApostrophe || c == kTurnedComma)
            return emit(U"ъ", i, i + 1);
        return emit(single(c), i, i + 1);
    }

    // A view of the caller's text, which must outlive the Writer.
    std::u32string_view m_word;
    std::u32string m_lower;
    std::u32string m_out;
};

} // namespace

std::u32string converted(std::u32string_view word)
{
    return Writer(word).converted();
}

} // namespace talqo::LatinToCyrillic
