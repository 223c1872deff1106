#pragma once

#include "platform/MediaReader.h"

#include <filesystem>
#include <memory>

namespace talqo {

// Opens media files for reading their first audio track. Any thread.
class MediaReaders {
public:
    enum class Failure {
        cannotOpen, // no readable regular file at the path
        noAudioTrack, // not a media file, or one without sound
    };
    struct Opened {
        std::unique_ptr<MediaReader> reader; // null on failure
        Failure failure = Failure::cannotOpen;
    };

    MediaReaders() = default;
    virtual ~MediaReaders() = default;
    MediaReaders(const MediaReaders&) = delete;
    MediaReaders& operator=(const MediaReaders&) = delete;

    virtual Opened open(const std::filesystem::path& path) = 0;
};

} // namespace talqo
