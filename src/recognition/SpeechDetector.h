#pragma once

#include "recognition/SpeechSegment.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>

struct whisper_vad_context;

namespace talqo {

// Finds speech in 16 kHz mono audio with whisper.cpp's Silero voice-activity
// detection, on the calling thread alone: whisper.cpp's own use of it takes
// four threads, several times slower where there are only two processors.
// One detection at a time.
class SpeechDetector {
public:
    struct Opened {
        std::unique_ptr<SpeechDetector> detector;
        // Why there is no detector, for the log.
        std::string error;
    };

    // Loads the model at path once the structure check has passed it.
    static Opened open(const std::filesystem::path& path);

    ~SpeechDetector();
    SpeechDetector(const SpeechDetector&) = delete;
    SpeechDetector& operator=(const SpeechDetector&) = delete;

    // The speech in samples; none when whisper.cpp fails.
    std::optional<SpeechDetection> detect(std::span<const float> samples);

private:
    struct ContextFree {
        void operator()(whisper_vad_context* context) const;
    };

    explicit SpeechDetector(whisper_vad_context* context);

    std::unique_ptr<whisper_vad_context, ContextFree> m_context;
};

} // namespace talqo
