#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// The user's own words (names, places, terms, abbreviations), given to the
// model before every take so that it prefers their spelling.
namespace talqo::PersonalDictionary {

struct Parsed {
    // In the file's order: the last added last.
    std::vector<std::string> entries;
    // One message per line left out ("3-qator: …"), without the line's words.
    std::vector<std::string> skipped;
};

// The entries of a dictionary file: one a line, trimmed. Blank lines and
// lines starting with # are no entries; a line with control characters or
// invalid UTF-8, or longer than kLongestEntry bytes, is skipped alone; an entry
// given twice is kept where it was added last.
Parsed parse(std::string_view fileText);
// The file text of entries, which parse reads back; entries that are not one
// clean line are left out.
std::string format(const std::vector<std::string>& entries);
// entries with those of imported added after them, an entry already there
// moving to the end (added again, it is the most recent).
std::vector<std::string> merged(std::vector<std::string> entries, const std::vector<std::string>& imported);

inline constexpr std::size_t kLongestEntry = 200;

struct Prompt {
    std::string text;
    // Entries in the prompt, out of all of them.
    std::size_t kept = 0;
    std::size_t total = 0;
};

// The tokens of a text in the model's vocabulary; negative when it cannot tell.
using TokenCount = std::function<int(std::string_view text)>;

// The prompt of entries: the most recently added ones, in their order and
// separated by ", ", as many as keep it within maxTokens.
Prompt prompt(const std::vector<std::string>& entries, const TokenCount& tokens, int maxTokens);
// The prompt's limit for a model whose text context holds textContext tokens:
// half of it less one, as whisper.cpp takes no more of a prompt.
int promptTokenLimit(int textContext);

} // namespace talqo::PersonalDictionary
