#pragma once

#include "text/Script.h"

#include <filesystem>
#include <iosfwd>
#include <optional>
#include <vector>

namespace talqo {

class MediaReaders;
class Recognizer;

// talqo --transcribe FILE… [--output DIR] [--model PATH]
struct TranscribeRequest {
    std::vector<std::filesystem::path> files;
    // Each text goes to DIR/<name without its last extension>_tovra.txt
    // instead of standard output.
    std::optional<std::filesystem::path> outputDir;
    // A model file used in place for this run.
    std::optional<std::filesystem::path> model;
    // The script the texts are written in, and whether Latin marks are normalised.
    Script script = Script::latin;
    bool normalizeLatin = true;
};

// Transcribes the files one after another with the recognizer, without
// windows: texts to out (one per file, each followed by a newline) or to files,
// failure messages to err, and a progress line on err when progressLine is set
// (err is a terminal). Returns 0 when every file gave a text, 1 otherwise.
// Runs its own main loop on the calling thread for the recognizer's answers;
// the system log and the application paths must be installed.
int transcribeFromCommandLine(const TranscribeRequest& request, MediaReaders& media, Recognizer& recognizer,
    std::ostream& out, std::ostream& err, bool progressLine);

} // namespace talqo
