#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace talqo {

// The modal open and save dialogs. Main thread only.
class FileDialogs {
public:
    FileDialogs() = default;
    virtual ~FileDialogs() = default;
    FileDialogs(const FileDialogs&) = delete;
    FileDialogs& operator=(const FileDialogs&) = delete;

    // One existing audio or video file chosen by the user; absent when cancelled.
    virtual std::optional<std::filesystem::path> chooseMediaFile(const std::string& message) = 0;
    // Where to save a text, starting from suggestedName; absent when cancelled.
    virtual std::optional<std::filesystem::path> chooseSaveFile(
        const std::string& title, const std::string& message, const std::string& suggestedName)
        = 0;
};

} // namespace talqo
