#pragma once

#include "platform/MediaReaders.h"

namespace talqo {

// Opens media files with libavformat. Creating one silences FFmpeg's own
// console logging for the process: failures reach the user as our messages.
class FFmpegMediaReaders final : public MediaReaders {
public:
    FFmpegMediaReaders();

    Opened open(const std::filesystem::path& path) override;
};

} // namespace talqo
