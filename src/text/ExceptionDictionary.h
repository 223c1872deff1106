#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace talqo {

// Words whose spelling in one script the letter rules cannot restore from the
// other (конституция, сентябрь, объект, Исҳоқ), with the suffixes after which a
// stem still counts as that word. Read from a table of tab-separated lines:
// "latin<TAB>cyrillic[<TAB>stem|word|suffix]", lower case, # starts a comment.
class ExceptionDictionary {
public:
    struct Entry {
        std::u32string latin;
        std::u32string cyrillic;
        bool wholeWordOnly = false;
    };
    // The first `length` letters of the word are written as `written`.
    struct Match {
        std::size_t length = 0;
        std::u32string written;
    };

    // The table built into the program, parsed on first use.
    static const ExceptionDictionary& builtIn();

    explicit ExceptionDictionary(std::string_view table);

    // The exception that a lower-case word (or its stem before a known suffix)
    // starts with, in the other script.
    std::optional<Match> matchLatin(std::u32string_view lowerWord) const;
    std::optional<Match> matchCyrillic(std::u32string_view lowerWord) const;
    // The listed Latin spelling of a word (or stem) written without the ʼ
    // that keeps s and h apart: ishoq is isʼhoq.
    std::optional<Match> matchWithoutSeparator(std::u32string_view lowerWord) const;

    const std::vector<Entry>& entries() const { return m_entries; }
    // One message per line that could not be read ("line 12: ...").
    const std::vector<std::string>& problems() const { return m_problems; }

private:
    struct Side {
        std::unordered_map<std::u32string, std::u32string> words;
        std::unordered_map<std::u32string, std::u32string> stems;
        std::vector<std::u32string> suffixes;
        std::size_t longestStem = 0;
    };

    void add(const Entry& entry);
    static std::optional<Match> match(const Side& side, std::u32string_view lowerWord);

    Side m_latin;
    Side m_cyrillic;
    Side m_separated;
    std::vector<Entry> m_entries;
    std::vector<std::string> m_problems;
};

} // namespace talqo
