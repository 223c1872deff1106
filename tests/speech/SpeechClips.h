#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace talqo::test {

// Audio made at test time with ffmpeg, sox and espeak-ng in one folder, read
// back as 16 kHz mono samples.
class SpeechClips {
public:
    explicit SpeechClips(std::filesystem::path folder);

    // What ffmpeg makes of the given input options (a lavfi source and its
    // filters), as samples; empty (and a test failure) when it fails.
    std::vector<float> generated(const std::string& name, const std::string& input) const;
    // espeak-ng speaking text with voice.
    std::vector<float> spoken(const std::string& voice, const std::string& text) const;
    // Any audio file ffmpeg reads.
    std::vector<float> decoded(const std::filesystem::path& file) const;

private:
    std::filesystem::path m_folder;
};

// seconds of audio at 16 kHz.
std::size_t samplesIn(double seconds);

// The parts one after another.
std::vector<float> joined(const std::vector<std::vector<float>>& parts);

} // namespace talqo::test
