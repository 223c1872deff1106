#pragma once

#include "history/HistoryEntry.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// The history file: a header line, then one take per line, oldest first:
// time, duration in ms, script, 1 or 0 for inserted, the kept audio's file
// name (empty when none) and the text, the last two with backslash, tab, line
// feed and carriage return escaped, separated by tabs. Files of version 1,
// without the file name, are still read. Line-based, so that a torn or
// hand-edited line costs only itself.
namespace talqo::HistoryFormat {

struct Decoded {
    std::vector<HistoryEntry> entries;
    // Lines that were not a take.
    std::size_t damaged = 0;
    // The header is not ours: nothing in the file was read.
    bool foreign = false;
};

std::string encode(const std::vector<HistoryEntry>& entries);
Decoded decode(std::string_view bytes);

} // namespace talqo::HistoryFormat
