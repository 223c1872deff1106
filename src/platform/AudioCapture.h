#pragma once

#include "platform/CaptureStream.h"

#include <memory>

namespace talqo {

// Makes capture streams. Any thread.
class AudioCapture {
public:
    AudioCapture() = default;
    virtual ~AudioCapture() = default;
    AudioCapture(const AudioCapture&) = delete;
    AudioCapture& operator=(const AudioCapture&) = delete;

    // A new, idle stream on the default input; never null.
    virtual std::unique_ptr<CaptureStream> createStream() = 0;
};

} // namespace talqo
