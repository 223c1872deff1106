#pragma once

#include "words/Replacement.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// The user's word files in <config home>/Talqo, which the user may also edit
// by hand: the personal dictionary and the replacements. Read afresh on every
// call; a line that cannot be read is skipped with a log line, the rest kept.
namespace talqo::WordFiles {

std::filesystem::path dictionaryPath();
std::filesystem::path replacementsPath();

// The dictionary's entries, the last added last; none when the file is missing or unreadable.
std::vector<std::string> dictionary();
// Writes the entries as the whole file, atomically; the system's reason on failure, empty on success.
[[nodiscard]] std::string saveDictionary(const std::vector<std::string>& entries);

std::vector<Replacement> replacements();
[[nodiscard]] std::string saveReplacements(const std::vector<Replacement>& rules);

struct Imported {
    std::vector<std::string> entries;
    // Why nothing could be imported; empty on success.
    std::string failure;
};
// The entries of a text file chosen by the user, one a line, for the
// dictionary; a file that is no text (too large, not UTF-8, binary) gives a failure.
Imported importEntries(const std::filesystem::path& file);

// Files larger than this are not word lists.
inline constexpr std::uintmax_t kLargestFile = 1024 * 1024;

} // namespace talqo::WordFiles
