#pragma once

#include "platform/FileDialogs.h"

#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace talqo {

// Dialogs that answer from a script: each open or save takes the next planned
// answer (none planned = cancelled) and records what it was asked.
class FakeFileDialogs final : public FileDialogs {
public:
    std::optional<std::filesystem::path> chooseMediaFile(const std::string& message) override;
    std::optional<std::filesystem::path> chooseSaveFile(
        const std::string& title, const std::string& message, const std::string& suggestedName) override;

    void planOpen(std::optional<std::filesystem::path> answer) { m_opens.push_back(std::move(answer)); }
    void planSave(std::optional<std::filesystem::path> answer) { m_saves.push_back(std::move(answer)); }
    // Runs once while the next save dialog is open, as the application's other
    // work runs while a real modal dialog waits for the user.
    void whileNextSaveIsOpen(std::function<void()> action) { m_whileSaving = std::move(action); }

    // "open(MESSAGE)" and "save(TITLE | MESSAGE | NAME)", in order.
    const std::vector<std::string>& calls() const { return m_calls; }

private:
    std::deque<std::optional<std::filesystem::path>> m_opens;
    std::deque<std::optional<std::filesystem::path>> m_saves;
    std::vector<std::string> m_calls;
    std::function<void()> m_whileSaving;
};

} // namespace talqo
