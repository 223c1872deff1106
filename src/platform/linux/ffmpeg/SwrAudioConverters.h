#pragma once

#include "platform/AudioConverters.h"

namespace talqo {

// Builds libswresample converters. A reduction of channels averages them, so
// a signal present on every channel keeps its level.
class SwrAudioConverters final : public AudioConverters {
public:
    std::unique_ptr<AudioConverter> create(AudioFormat from, AudioFormat to) override;
};

} // namespace talqo
