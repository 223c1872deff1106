#pragma once

#include "text/Script.h"

#include <cstdint>
#include <string>

namespace talqo {

// One delivered take.
struct HistoryEntry {
    // When the text was delivered, in seconds since 1970 (UTC).
    std::int64_t time = 0;
    // The take's length in milliseconds.
    std::int64_t durationMs = 0;
    Script script = Script::latin;
    // Whether the text was typed into the focused window, not only put on the clipboard.
    bool inserted = false;
    std::string text;
    // The file name its audio was kept under until delivery; empty when it
    // was not kept. A kill before that file went leaves both, and the name
    // tells the next start that the take needs no second recognition.
    std::string keptAs;

    bool operator==(const HistoryEntry&) const = default;
};

} // namespace talqo
