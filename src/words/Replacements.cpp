/*
 * Reads, writes and applies the replacement rules. parse() and format() convert between file lines
 * and rules, while apply() decodes text and rules to UTF-32 and scans the text once from left to
 * right, trying the longest rules first at each word start. What a rule writes goes straight to
 * the output and is not scanned again, so the result of one rule cannot set off another.
 */
#include "words/Replacements.h"

#include "core/Translate.h"
#include "text/Utf32.h"
#include "text/UzbekLetters.h"
#include "words/LineText.h"
#include "words/WordScan.h"

#include <algorithm>

namespace talqo::Replacements {
namespace {

// A rule decoded once per apply() call instead of at each position. matchesAt() compares folded,
// while heard keeps its case for inCaseOf().
struct Prepared {
    std::u32string heard;
    std::u32string folded;
    std::u32string written;
};

std::string lineMessage(std::size_t number, std::string_view why)
{
    //: %1 is the line number, %2 why the line is skipped.
    return withValues(translate("WordFiles", "%1-qator: %2"), { std::to_string(number), why });
}

bool fits(const Replacement& rule)
{
    // A tab would add a column and a line break a line to the file. An empty written part passes,
    // as it stands for deleting the heard word.
    const auto unfit = [](std::string_view text) { return text.find_first_of("\t\r\n") != std::string_view::npos; };
    return !LineText::trimmed(rule.heard).empty() && !unfit(rule.heard) && !unfit(rule.written);
}

// Cased letters of a word: whether it has some, and all are capitals.
bool inCapitals(std::u32string_view word)
{
    std::size_t letters = 0;
    for (const char32_t c : word) {
        // A character whose two forms are the same has no case and neither counts nor rules out
        // capitals.
        if (UzbekLetters::lower(c) == UzbekLetters::upper(c))
            continue;
        if (!UzbekLetters::isUpper(c))
            return false;
        ++letters;
    }
    // One capital is not enough: with a rule from "u" to "ular", a found "U" should give "Ular"
    // and not "ULAR".
    return letters > 1;
}

bool startsCapital(std::u32string_view word)
{
    return !word.empty() && UzbekLetters::isUpper(word.front());
}

// Carries the case of the found words over to the written ones. With a rule from "bmt" to
// "tashkilot", "bmt" gives "tashkilot", "Bmt" gives "Tashkilot" and "BMT" gives "TASHKILOT".
// Capitals are tested before the first letter, since a word in capitals passes both tests.
std::u32string inCaseOf(std::u32string_view found, const Prepared& rule)
{
    std::u32string written = rule.written;
    // The test for empty text also guards front() below.
    if (found == rule.heard || written.empty())
        return written;
    if (inCapitals(found) && !inCapitals(rule.heard)) {
        std::transform(written.begin(), written.end(), written.begin(), UzbekLetters::upper);
        return written;
    }
    if (startsCapital(found) && !startsCapital(rule.heard))
        written.front() = UzbekLetters::upper(written.front());
    return written;
}

// Checks the letters and the end of the word; the caller has already made sure that a word starts
// at this position.
bool matchesAt(std::u32string_view text, std::size_t at, const Prepared& rule)
{
    const std::size_t length = rule.folded.size();
    // The length test comes before endsWord(), so the position handed to it is at most the size of
    // the text.
    if (length == 0 || at + length > text.size() || !WordScan::endsWord(text, at + length))
        return false;
    for (std::size_t i = 0; i < length; ++i) {
        if (WordScan::folded(text[at + i]) != rule.folded[i])
            return false;
    }
    return true;
}

} // namespace

Parsed parse(std::string_view fileText)
{
    Parsed parsed;
    std::vector<std::u32string> heardSoFar;
    std::size_t number = 0;
    for (const std::string_view line : LineText::lines(fileText)) {
        ++number;
        const std::string_view content = LineText::trimmed(line);
        if (content.empty() || content.front() == '#')
            continue;
        // The tab is looked for in the untrimmed line: trimming would take away the final tab of a
        // rule with nothing written, and the line would seem to have none.
        const std::size_t tab = line.find('\t');
        if (tab == std::string_view::npos) {
            parsed.skipped.push_back(
                lineMessage(number, translate("WordFiles", "eshitilgan va yoziladigan so'z orasida tab yo'q")));
            continue;
        }
        if (line.find('\t', tab + 1) != std::string_view::npos) {
            parsed.skipped.push_back(lineMessage(number, translate("WordFiles", "tab bittadan ko'p")));
            continue;
        }
        const std::string_view heard = LineText::trimmed(line.substr(0, tab));
        const std::string_view written = LineText::trimmed(line.substr(tab + 1));
        // The two halves are checked apart because the tab between them is itself a control
        // character.
        if (!LineText::isClean(heard) || !LineText::isClean(written)) {
            parsed.skipped.push_back(lineMessage(number, translate("WordFiles", "yaroqsiz belgilar")));
            continue;
        }
        if (heard.empty()) {
            parsed.skipped.push_back(lineMessage(number, translate("WordFiles", "eshitilgan so'z bo'sh")));
            continue;
        }
        // Two heard words that fold alike match the same text, and apply() would use only the
        // first, so the later line is skipped with a message.
        std::u32string folded = WordScan::folded(Utf32::decoded(heard));
        if (std::find(heardSoFar.begin(), heardSoFar.end(), folded) != heardSoFar.end()) {
            parsed.skipped.push_back(lineMessage(number, translate("WordFiles", "bu so'z yuqoriroqda almashtirilgan")));
            continue;
        }
        heardSoFar.push_back(std::move(folded));
        parsed.rules.push_back(Replacement { std::string(heard), std::string(written) });
    }
    return parsed;
}

std::string format(const std::vector<Replacement>& rules)
{
    std::string text;
    for (const Replacement& rule : rules) {
        if (!fits(rule))
            continue;
        text += std::string(LineText::trimmed(rule.heard)) + '\t' + std::string(LineText::trimmed(rule.written)) + '\n';
    }
    return text;
}

std::string apply(std::string_view text, const std::vector<Replacement>& rules)
{
    if (rules.empty())
        return std::string(text);
    std::vector<Prepared> prepared;
    prepared.reserve(rules.size());
    for (const Replacement& rule : rules) {
        std::u32string heard = Utf32::decoded(LineText::trimmed(rule.heard));
        if (heard.empty())
            continue;
        std::u32string folded = WordScan::folded(heard);
        prepared.push_back(Prepared { std::move(heard), std::move(folded), Utf32::decoded(rule.written) });
    }
    // Longer rules go first, or a rule for "toshkent" would take the first word of every "toshkent
    // shahri". The stable sort keeps the user's order among rules of equal length.
    std::stable_sort(prepared.begin(), prepared.end(),
        [](const Prepared& a, const Prepared& b) { return a.folded.size() > b.folded.size(); });

    const std::u32string source = Utf32::decoded(text);
    std::u32string out;
    std::size_t at = 0;
    while (at < source.size()) {
        const Prepared* found = nullptr;
        if (WordScan::startsWord(source, at)) {
            for (const Prepared& rule : prepared) {
                if (matchesAt(source, at, rule)) {
                    found = &rule;
                    break;
                }
            }
        }
        if (!found) {
            out += source[at++];
            continue;
        }
        // The occurrence as it stands in the text, with its own case. Folding goes character by
        // character, so it is as long as the folded rule.
        const std::u32string_view occurrence = std::u32string_view(source).substr(at, found->folded.size());
        out += inCaseOf(occurrence, *found);
        at += found->folded.size();
        // A word replaced by nothing takes one of its spaces along.
        if (found->written.empty()) {
            // The space after the word is taken if there is one, else the one before: deleting x
            // turns "a x b" into "a b" and "a x." into "a.".
            if (at < source.size() && source[at] == U' ')
                ++at;
            else if (!out.empty() && out.back() == U' ')
                out.pop_back();
        }
    }
    return Utf32::encoded(out);
}

} // namespace talqo::Replacements
