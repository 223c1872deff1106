#pragma once

#include <atomic>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace talqo {

class MediaReaders;

// The decoding half of a file transcription, shared by the transcriber and
// the command line: open, the duration rules, decoding to the shared sample
// format, and the log line "fayl NAME: COUNT samples (D.Ds)".
namespace MediaExtraction {

struct Outcome {
    enum class Status { decoded, failed, stopped };
    Status status = Status::failed;
    std::vector<float> samples; // decoded only
    std::string failure; // the message, naming the file (failed only)
};

// Decodes the first audio track of file, called name in the log. progress
// gets 0 once decoding starts, then the decoded share of the duration each
// time it has grown by more than 0.05. stop, checked between pieces, ends the
// work early with nothing. Any thread.
Outcome run(MediaReaders& media, const std::filesystem::path& file, const std::string& name,
    const std::function<void(double)>& progress, const std::atomic<bool>& stop);

} // namespace MediaExtraction
} // namespace talqo
