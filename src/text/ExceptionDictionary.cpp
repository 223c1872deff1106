/*
 * Loads a table of irregular spellings into three lookup sides and finds the listed word or stem
 * that a given word begins with. Two sides translate between the scripts; the third maps Latin
 * text that lost its separator back to the listed Latin spelling. The constructor parses each line
 * and add fills the maps, after which the public lookups share one search. A bad line is recorded
 * as a problem and skipped, so the rest of the table still loads.
 */
#include "text/ExceptionDictionary.h"

#include "text/OrthographyExceptionsData.h"
#include "text/Utf32.h"
#include "text/UzbekLetters.h"

#include <algorithm>

namespace talqo {
namespace {

// Shorter stems match too many unrelated words.
constexpr std::size_t kShortestStem = 3;

// Empty fields are kept: a line ending in a tab yields an empty last field, which the constructor
// then rejects as an unknown kind. The parts are views into the table, so they are valid only
// while its text is.
std::vector<std::string_view> fields(std::string_view line)
{
    std::vector<std::string_view> parts;
    for (std::size_t start = 0;;) {
        const std::size_t tab = line.find('\t', start);
        parts.push_back(line.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start));
        if (tab == std::string_view::npos)
            return parts;
        start = tab + 1;
    }
}

std::u32string withoutSeparator(std::u32string latin)
{
    // The match is three code points long and only the middle one goes: isʼhoq matches at 1, loses
    // index 2 and becomes ishoq.
    for (std::size_t at = latin.find(U"sʼh"); at != std::u32string::npos; at = latin.find(U"sʼh", at))
        latin.erase(at + 1, 1);
    return latin;
}

std::u32string withoutFinalSoftSign(std::u32string cyrillic)
{
    if (!cyrillic.empty() && cyrillic.back() == U'ь')
        cyrillic.pop_back();
    return cyrillic;
}

} // namespace

const ExceptionDictionary& ExceptionDictionary::builtIn()
{
    // Function-local static, so the table is parsed once even when several threads ask first.
    static const ExceptionDictionary dictionary(kOrthographyExceptions);
    return dictionary;
}

ExceptionDictionary::ExceptionDictionary(std::string_view table)
{
    std::size_t lineNumber = 0;
    for (std::size_t start = 0; start < table.size();) {
        // find gives npos on a last line without a newline; min turns that into the end of the
        // table.
        const std::size_t end = std::min(table.find('\n', start), table.size());
        const std::string_view line = table.substr(start, end - start);
        start = end + 1;
        // Counted before blank and comment lines are skipped, so the numbers in the messages match
        // the table.
        ++lineNumber;
        if (line.empty() || line.front() == '#')
            continue;
        const auto parts = fields(line);
        const std::string where = "line " + std::to_string(lineNumber) + ": ";
        const std::string_view kind = parts.size() > 2 ? parts[2] : "stem";
        if (parts.size() < 2 || parts.size() > 3 || (kind != "stem" && kind != "word" && kind != "suffix")) {
            m_problems.push_back(where + "expected latin<TAB>cyrillic[<TAB>stem|word|suffix]");
            continue;
        }
        const std::u32string latin = Utf32::decoded(parts[0]);
        const std::u32string cyrillic = Utf32::decoded(parts[1]);
        if (latin.empty() || cyrillic.empty() || !UzbekLetters::isUzbekLatinWord(latin)
            || !UzbekLetters::isUzbekCyrillicWord(cyrillic)) {
            m_problems.push_back(where + "not a lower-case Uzbek Latin and Cyrillic pair");
            continue;
        }
        // The separated side is keyed by Latin text too, so it needs the Latin suffixes. Suffixes
        // are consulted only during lookup, so their lines may stand before or after the stems.
        if (kind == "suffix") {
            m_latin.suffixes.push_back(latin);
            m_separated.suffixes.push_back(latin);
            m_cyrillic.suffixes.push_back(cyrillic);
            continue;
        }
        if (kind == "stem" && latin.size() < kShortestStem) {
            m_problems.push_back(where + "a stem needs at least three letters");
            continue;
        }
        add({ latin, cyrillic, kind == "word" });
    }
}

// emplace keeps an existing key, so when two lines claim the same spelling the earlier one wins.
// That also makes the repeated inserts below harmless when a word has no final ь or no separator.
void ExceptionDictionary::add(const Entry& entry)
{
    m_entries.push_back(entry);
    // A final ь is not written before a suffix (январдан), but writers keep it too.
    const std::u32string cyrillicStem = withoutFinalSoftSign(entry.cyrillic);
    m_cyrillic.words.emplace(entry.cyrillic, entry.latin);
    if (!entry.wholeWordOnly) {
        m_cyrillic.words.emplace(cyrillicStem, entry.latin);
        m_cyrillic.stems.emplace(cyrillicStem, entry.latin);
        m_cyrillic.stems.emplace(entry.cyrillic, entry.latin);
        // Measured with the final ь, the longer of the two stems just stored; a smaller limit
        // would keep match from trying that form.
        m_cyrillic.longestStem = std::max(m_cyrillic.longestStem, entry.cyrillic.size());
    }
    // Text that lost the ʼ of sʼh (Ishoq) still means the listed word.
    const std::u32string bare = withoutSeparator(entry.latin);
    for (const std::u32string& latin : { entry.latin, bare }) {
        m_latin.words.emplace(latin, entry.cyrillic);
        if (!entry.wholeWordOnly) {
            // The stem maps to the form without ь but the whole word keeps it: sentyabr gives
            // сентябрь, while sentyabr before a suffix gives сентябр.
            m_latin.stems.emplace(latin, cyrillicStem);
            m_latin.longestStem = std::max(m_latin.longestStem, latin.size());
        }
    }
    // Only spellings that really lost a separator go here, so a match on this side means the mark
    // has to be restored.
    if (bare != entry.latin) {
        m_separated.words.emplace(bare, entry.latin);
        if (!entry.wholeWordOnly) {
            m_separated.stems.emplace(bare, entry.latin);
            m_separated.longestStem = std::max(m_separated.longestStem, bare.size());
        }
    }
}

std::optional<ExceptionDictionary::Match> ExceptionDictionary::matchLatin(std::u32string_view lowerWord) const
{
    return match(m_latin, lowerWord);
}

std::optional<ExceptionDictionary::Match> ExceptionDictionary::matchCyrillic(std::u32string_view lowerWord) const
{
    return match(m_cyrillic, lowerWord);
}

std::optional<ExceptionDictionary::Match> ExceptionDictionary::matchWithoutSeparator(
    std::u32string_view lowerWord) const
{
    return match(m_separated, lowerWord);
}

// A whole-word hit wins over stems; otherwise the longest stem followed by a known suffix is
// taken. The returned length covers only the stem, leaving the suffix to the caller.
std::optional<ExceptionDictionary::Match> ExceptionDictionary::match(const Side& side, std::u32string_view lowerWord)
{
    std::u32string key(lowerWord);
    if (const auto word = side.words.find(key); word != side.words.end())
        return Match { lowerWord.size(), word->second };
    // A stem must leave at least one letter for the suffix: a seven-letter word starts at length 6
    // at most. The inner min keeps an empty word from wrapping below zero.
    const std::size_t longest
        = std::min(side.longestStem, lowerWord.size() - std::min(lowerWord.size(), std::size_t { 1 }));
    for (std::size_t length = longest; length >= kShortestStem; --length) {
        // Shrinking the same key works because the lengths only go down.
        key.resize(length);
        const auto stem = side.stems.find(key);
        if (stem == side.stems.end())
            continue;
        const std::u32string_view rest = lowerWord.substr(length);
        const bool suffixFollows = std::any_of(side.suffixes.begin(), side.suffixes.end(),
            [&](const std::u32string& suffix) { return rest.starts_with(suffix); });
        if (suffixFollows)
            return Match { length, stem->second };
    }
    return std::nullopt;
}

} // namespace talqo
