#pragma once

#include "platform/SyntheticInput.h"

#include <optional>
#include <string>

namespace talqo {

// Writes every synthetic action into one readable string:
// "wait(modifiers) down(ctrl+v) up(ctrl+v)", "down(é) up(é) ...".
// The failure switches make the matching step fail.
class RecordingSyntheticInput final : public SyntheticInput {
public:
    bool waitForModifiersReleased(std::chrono::milliseconds limit) override;
    PasteChord paste() override;
    std::unique_ptr<TypingSession> beginTyping() override;

    // Every action so far, separated by single spaces.
    const std::string& actions() const { return m_actions; }
    // The pauses requested after typed characters, added up, and how many.
    std::chrono::microseconds pausedFor() const { return m_paused; }
    int pauses() const { return m_pauses; }

    bool modifiersHeld = false;
    bool failPasteDown = false;
    bool failPasteUp = false;
    bool failTypingSource = false;
    // The 0-based index of the character whose events cannot be made.
    std::optional<int> failCharacter;

private:
    class Session;
    void record(std::string_view action);

    std::string m_actions;
    std::chrono::microseconds m_paused { 0 };
    int m_pauses = 0;
    int m_typed = 0;
};

} // namespace talqo
