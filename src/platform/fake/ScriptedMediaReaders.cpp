/*
 * Hands out media readers that play back a script instead of decoding a file. open() ignores the
 * path and returns either the scripted failure or a reader with its own copy of the script. Each
 * reader therefore starts at the first piece, whatever others have read.
 */
#include "platform/fake/ScriptedMediaReaders.h"

namespace talqo {
namespace {

class ScriptedReader final : public MediaReader {
public:
    explicit ScriptedReader(ScriptedMediaReaders::Script script)
        : m_script(std::move(script))
    {
    }

    double durationSeconds() const override { return m_script.duration; }
    bool start() override { return m_script.starts; }
    MediaRead readInto(std::vector<float>& samples) override
    {
        // The position stays at the end, so further calls repeat the same end or failure.
        if (m_next == m_script.pieces.size())
            return { m_script.failsAtEnd ? MediaRead::Status::failed : MediaRead::Status::end };
        const auto& piece = m_script.pieces[m_next++];
        // Appends after whatever the caller's vector already holds.
        samples.insert(samples.end(), piece.samples, 0.1f);
        return { MediaRead::Status::chunk, piece.seconds };
    }

private:
    ScriptedMediaReaders::Script m_script;
    std::size_t m_next = 0;
};

} // namespace

ScriptedMediaReaders::ScriptedMediaReaders(Script script)
    : m_script(std::move(script))
{
}

MediaReaders::Opened ScriptedMediaReaders::open(const std::filesystem::path&)
{
    if (m_script.openFailure)
        return { nullptr, *m_script.openFailure };
    return { std::make_unique<ScriptedReader>(m_script) };
}

} // namespace talqo
