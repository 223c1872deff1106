#pragma once

#include <vector>

namespace talqo {

// One step of reading: a decoded piece, the end of the audio, or a failure
// after which nothing more is read.
struct MediaRead {
    enum class Status { chunk, end, failed };
    Status status = Status::end;
    // Presentation time of the piece's first sample, in seconds from the
    // start of the track (chunk only).
    double seconds = 0.0;
};

// The first audio track of an opened media file, decoded to the shared sample
// format: 16 kHz, one channel (the channels averaged), 32-bit float, no gain.
// One thread at a time.
class MediaReader {
public:
    MediaReader() = default;
    virtual ~MediaReader() = default;
    MediaReader(const MediaReader&) = delete;
    MediaReader& operator=(const MediaReader&) = delete;

    // The file's duration in seconds: the container's, else the track's; NaN when unknown.
    virtual double durationSeconds() const = 0;
    // Prepares decoding and conversion of the track; false when they cannot be set up.
    virtual bool start() = 0;
    // Decodes the next piece after start() and appends its samples to samples.
    // The end comes once the decoder and the converter have given everything up.
    virtual MediaRead readInto(std::vector<float>& samples) = 0;
};

} // namespace talqo
