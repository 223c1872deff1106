#include "platform/fake/FakeAudioConverters.h"

#include <cstdint>

namespace talqo {
namespace {

class NearestConverter final : public AudioConverter {
public:
    NearestConverter(AudioFormat from, AudioFormat to)
        : m_from(from)
        , m_ratio(to.sampleRate / from.sampleRate)
    {
    }

    std::size_t convert(const float* input, std::size_t frameCount, float* output, std::size_t capacity) override
    {
        const std::uint64_t firstInput = m_consumed;
        m_consumed += frameCount;
        std::size_t written = 0;
        while (written < capacity && sourceFrame(m_produced) < m_consumed) {
            const std::uint64_t frame = sourceFrame(m_produced) - firstInput;
            float sum = 0;
            for (std::uint32_t channel = 0; channel < m_from.channels; ++channel)
                sum += input[frame * m_from.channels + channel];
            output[written++] = sum / static_cast<float>(m_from.channels);
            ++m_produced;
        }
        return written;
    }

private:
    std::uint64_t sourceFrame(std::uint64_t outputFrame) const
    {
        return static_cast<std::uint64_t>(static_cast<double>(outputFrame) / m_ratio);
    }

    const AudioFormat m_from;
    const double m_ratio;
    std::uint64_t m_consumed = 0;
    std::uint64_t m_produced = 0;
};

} // namespace

std::unique_ptr<AudioConverter> FakeAudioConverters::create(AudioFormat from, AudioFormat to)
{
    std::lock_guard lock(m_mutex);
    m_created.emplace_back(from, to);
    if (fails)
        return nullptr;
    return std::make_unique<NearestConverter>(from, to);
}

std::vector<std::pair<AudioFormat, AudioFormat>> FakeAudioConverters::created() const
{
    std::lock_guard lock(m_mutex);
    return m_created;
}

} // namespace talqo
