/*
 * Turns dictionary text into a list of entries and back, and cuts that list to a prompt within a
 * token limit. Position in the list means recency: addLast() puts each parsed or imported entry at
 * the end, and prompt() takes entries from the end first. fits() repeats the checks of parse(), so
 * format() writes no line that parse() would skip.
 */
#include "words/PersonalDictionary.h"

#include "core/Translate.h"
#include "words/LineText.h"

#include <algorithm>

namespace talqo::PersonalDictionary {
namespace {

constexpr std::string_view kSeparator = ", ";

std::string joined(const std::vector<std::string>& entries, std::size_t from)
{
    std::string text;
    for (std::size_t i = from; i < entries.size(); ++i) {
        if (!text.empty())
            text += kSeparator;
        text += entries[i];
    }
    return text;
}

bool fits(std::string_view entry)
{
    // The empty test has to come before front(), which is undefined on an empty view.
    return !entry.empty() && entry.size() <= kLongestEntry && LineText::isClean(entry) && entry.front() != '#'
        && LineText::trimmed(entry) == entry;
}

void addLast(std::vector<std::string>& entries, std::string entry)
{
    // Removing the older copy first keeps entries unique: adding "a" to "a", "b" gives "b", "a".
    entries.erase(std::remove(entries.begin(), entries.end(), entry), entries.end());
    entries.push_back(std::move(entry));
}

} // namespace

Parsed parse(std::string_view fileText)
{
    Parsed parsed;
    std::size_t number = 0;
    for (const std::string_view line : LineText::lines(fileText)) {
        // Blank lines and # lines count too, so the number in a message matches the line in the
        // file.
        ++number;
        const std::string_view entry = LineText::trimmed(line);
        if (entry.empty() || entry.front() == '#')
            continue;
        if (!LineText::isClean(entry)) {
            parsed.skipped.push_back(withValues(translate("WordFiles", "%1-qator: %2"),
                { std::to_string(number), translate("WordFiles", "yaroqsiz belgilar") }));
            continue;
        }
        // The limit is in bytes: Cyrillic letters take two each in UTF-8, so 100 of them just fit.
        if (entry.size() > kLongestEntry) {
            parsed.skipped.push_back(withValues(translate("WordFiles", "%1-qator: %2"),
                { std::to_string(number), translate("WordFiles", "juda uzun") }));
            continue;
        }
        addLast(parsed.entries, std::string(entry));
    }
    return parsed;
}

std::string format(const std::vector<std::string>& entries)
{
    std::string text;
    for (const std::string& entry : entries) {
        if (fits(entry))
            text += entry + '\n';
    }
    return text;
}

std::vector<std::string> merged(std::vector<std::string> entries, const std::vector<std::string>& imported)
{
    for (const std::string& entry : imported)
        addLast(entries, entry);
    return entries;
}

Prompt prompt(const std::vector<std::string>& entries, const TokenCount& tokens, int maxTokens)
{
    Prompt made { {}, 0, entries.size() };
    if (entries.empty() || maxTokens <= 0)
        return made;
    // The most recent entries are at the end: the prompt grows towards the front.
    for (std::size_t from = entries.size(); from > 0; --from) {
        std::string candidate = joined(entries, from - 1);
        const int count = tokens(candidate);
        // Stops at the first candidate that is too long or cannot be counted and keeps the one
        // before it; older entries are not tried, even shorter ones.
        if (count < 0 || count > maxTokens)
            break;
        made.text = std::move(candidate);
        // With three entries and from at 2, the candidate starts at index 1 and holds 3 - 1 = 2
        // entries.
        made.kept = entries.size() - (from - 1);
    }
    return made;
}

int promptTokenLimit(int textContext)
{
    // A context of 448 gives 223; a context of 0 or 1 would give -1 and is raised to 0.
    return std::max(0, textContext / 2 - 1);
}

} // namespace talqo::PersonalDictionary
