#pragma once

#include "platform/AudioConverters.h"

#include <mutex>
#include <utility>
#include <vector>

namespace talqo {

// Builds simple converters: the channels' average, resampled by taking the
// nearest earlier frame. Keeps the formats of every converter it built.
class FakeAudioConverters final : public AudioConverters {
public:
    // When set, create() fails as a converter that cannot be built.
    bool fails = false;

    std::unique_ptr<AudioConverter> create(AudioFormat from, AudioFormat to) override;
    std::vector<std::pair<AudioFormat, AudioFormat>> created() const;

private:
    mutable std::mutex m_mutex;
    std::vector<std::pair<AudioFormat, AudioFormat>> m_created;
};

} // namespace talqo
