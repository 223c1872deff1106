#pragma once

#include "platform/MediaReaders.h"

#include <optional>
#include <vector>

namespace talqo {

// Media files made of a script: the opening's outcome, the duration, whether
// decoding can start, and the pieces (presentation time, sample count) read
// before the end or a failure.
class ScriptedMediaReaders final : public MediaReaders {
public:
    struct Piece {
        double seconds;
        std::size_t samples;
    };
    struct Script {
        std::optional<Failure> openFailure;
        double duration = 1.0;
        bool starts = true;
        std::vector<Piece> pieces;
        bool failsAtEnd = false;
    };

    explicit ScriptedMediaReaders(Script script);

    Opened open(const std::filesystem::path& path) override;

private:
    Script m_script;
};

} // namespace talqo
