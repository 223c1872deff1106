#pragma once

#include <filesystem>
#include <string>

namespace talqo::test {

// Makes media files at test time with ffmpeg and espeak-ng in one folder.
class MediaMaker {
public:
    explicit MediaMaker(std::filesystem::path folder);

    // folder/name written by ffmpeg with the given input and output options;
    // an empty path (and a test failure) when ffmpeg fails.
    std::filesystem::path make(const std::string& name, const std::string& options) const;
    // Uzbek speech from espeak-ng as a WAV file (about two seconds).
    std::filesystem::path speech() const;
    // folder/name holding the first count bytes of source.
    std::filesystem::path truncated(
        const std::filesystem::path& source, const std::string& name, std::size_t count) const;
    std::filesystem::path text(const std::string& name, const std::string& content) const;

    const std::filesystem::path& folder() const { return m_folder; }

private:
    std::filesystem::path m_folder;
};

// Runs a shell command; true when it exits with 0.
bool runCommand(const std::string& command);

} // namespace talqo::test
