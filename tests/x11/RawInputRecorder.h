#pragma once

#include <filesystem>
#include <string>

namespace talqo::test {

// A script for a terminal under test to run: it sets the terminal to raw
// mode and copies every byte of its input to a file, so what reached the
// terminal is read back exactly.
class RawInputRecorder {
public:
    // The script and the file go into folder.
    explicit RawInputRecorder(const std::filesystem::path& folder);

    const std::string& script() const { return m_script; }
    // The script has set raw mode and is copying.
    bool isRecording() const;
    // What it has copied so far.
    std::string text() const;
    // Waits until it has copied exactly expected.
    bool waitForText(const std::string& expected) const;

private:
    std::filesystem::path m_received;
    std::string m_script;
};

} // namespace talqo::test
