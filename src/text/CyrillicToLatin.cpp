#include "text/CyrillicToLatin.h"

#include "text/ExceptionDictionary.h"
#include "text/UzbekLetters.h"
#include "text/WordCase.h"

#include <utility>

namespace talqo::CyrillicToLatin {
namespace {

using UzbekLetters::isCyrillicVowel;

// The letters without a context rule.
constexpr std::pair<char32_t, std::u32string_view> kLetters[] = { { U'а', U"a" }, { U'б', U"b" }, { U'в', U"v" },
    { U'г', U"g" }, { U'д', U"d" }, { U'ё', U"yo" }, { U'ж', U"j" }, { U'з', U"z" }, { U'и', U"i" }, { U'й', U"y" },
    { U'к', U"k" }, { U'л', U"l" }, { U'м', U"m" }, { U'н', U"n" }, { U'о', U"o" }, { U'п', U"p" }, { U'р', U"r" },
    { U'с', U"s" }, { U'т', U"t" }, { U'у', U"u" }, { U'ф', U"f" }, { U'х', U"x" }, { U'ч', U"ch" }, { U'ш', U"sh" },
    { U'щ', U"sh" }, { U'ы', U"i" }, { U'э', U"e" }, { U'ю', U"yu" }, { U'я', U"ya" }, { U'ў', U"oʻ" }, { U'қ', U"q" },
    { U'ғ', U"gʻ" }, { U'ҳ', U"h" } };

std::u32string_view single(char32_t c)
{
    for (const auto& [letter, written] : kLetters) {
        if (letter == c)
            return written;
    }
    return {};
}

bool isIotated(char32_t c)
{
    return c == U'е' || c == U'ё' || c == U'ю' || c == U'я';
}

class Writer {
public:
    explicit Writer(std::u32string_view word)
        : m_word(word)
        , m_lower(WordCase::lowered(word))
    {
    }

    std::u32string converted()
    {
        std::size_t i = 0;
        if (const auto match = ExceptionDictionary::builtIn().matchCyrillic(m_lower)) {
            WordCase::appendSpan(m_out, match->written, m_word, 0, match->length);
            i = match->length;
        }
        for (; i < m_lower.size(); ++i)
            WordCase::appendUnit(m_out, written(i), m_word, i, i + 1);
        return m_out;
    }

private:
    char32_t at(std::size_t i) const { return i < m_lower.size() ? m_lower[i] : U'\0'; }
    char32_t before(std::size_t i) const { return i > 0 ? m_lower[i - 1] : U'\0'; }

    std::u32string_view written(std::size_t i) const
    {
        const char32_t c = m_lower[i];
        const char32_t previous = before(i);
        switch (c) {
        case U'е':
            // ye at the start, after a vowel and after ь or ъ (yer, poyezd, obyekt).
            return i == 0 || isCyrillicVowel(previous) || previous == U'ь' || previous == U'ъ' ? U"ye" : U"e";
        case U'ц':
            // ts between vowels (militsiya); s at the ends and after a consonant (sirk, funksiya).
            return i > 0 && i + 1 < m_lower.size() && isCyrillicVowel(previous) ? U"ts" : U"s";
        case U'ь':
            // Only its sound before о survives (pochtalyon); before е ё ю я the y is already there.
            return at(i + 1) == U'о' ? U"y" : U"";
        case U'ъ':
            // Russian separating ъ before е ё ю я is dropped (obyekt); the Arabic one is ʼ (maʼno, sanʼat).
            // After ў it is not written (moʻjiza).
            if (i == 0 || previous == U'ў' || (!isCyrillicVowel(previous) && isIotated(at(i + 1))))
                return U"";
            return U"ʼ";
        case U'ҳ':
            // sʼh keeps s + h from reading as sh (Isʼhoq); шҳ is plain shh (mashhur).
            return previous == U'с' ? U"ʼh" : U"h";
        default:
            return single(c);
        }
    }

    std::u32string_view m_word;
    std::u32string m_lower;
    std::u32string m_out;
};

} // namespace

std::u32string converted(std::u32string_view word)
{
    return Writer(word).converted();
}

} // namespace talqo::CyrillicToLatin
