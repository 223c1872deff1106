#pragma once

#include "platform/AudioConverter.h"
#include "platform/AudioFormat.h"

#include <memory>

namespace talqo {

// Builds sample-rate and channel converters.
class AudioConverters {
public:
    AudioConverters() = default;
    virtual ~AudioConverters() = default;
    AudioConverters(const AudioConverters&) = delete;
    AudioConverters& operator=(const AudioConverters&) = delete;

    // A converter from one format to the other (channels averaged when reduced); null when it cannot be built.
    virtual std::unique_ptr<AudioConverter> create(AudioFormat from, AudioFormat to) = 0;
};

} // namespace talqo
