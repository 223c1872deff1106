#pragma once

#include "platform/FileDialogs.h"

namespace talqo {

// QFileDialog, Qt's own rather than the desktop's, so that the message can
// be shown in it (the desktop portal's dialogs take none). Needs a QApplication.
class QtFileDialogs final : public FileDialogs {
public:
    std::optional<std::filesystem::path> chooseMediaFile(const std::string& message) override;
    std::optional<std::filesystem::path> chooseSaveFile(
        const std::string& title, const std::string& message, const std::string& suggestedName) override;
};

} // namespace talqo
