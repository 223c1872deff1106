#pragma once

#include "platform/SyntheticInput.h"

#include <optional>
#include <string>

namespace talqo {

// Writes every synthetic action into one readable string:
// "wait(modifiers) down(ctrl+v) up(ctrl+v)", "down(é) up(é) ...". Typed
// characters are written when queued; "sent" marks each step that sends.
// The failure switches make the matching step fail.
class RecordingSyntheticInput final : public SyntheticInput {
public:
    bool modifiersHeld() override;
    void paste(PasteKeys keys, PasteDone done) override;
    std::string typingGap(std::string_view) override { return gap; }
    std::unique_ptr<TypingSession> beginTyping() override;
    void focusedWindowClass(WindowFound found) override;

    // Every action so far, separated by single spaces.
    const std::string& actions() const { return m_actions; }
    // The pauses requested after typed characters, added up, and how many.
    std::chrono::microseconds pausedFor() const { return m_paused; }
    int pauses() const { return m_pauses; }
    // How often the modifier keys were looked at.
    int modifierChecks() const { return m_modifierChecks; }

    // The modifier keys are held for this many checks (-1: for ever).
    int modifiersHeldFor = 0;
    bool failPasteDown = false;
    bool failPasteUp = false;
    bool failTypingSource = false;
    // The 0-based index of the character whose events cannot be made.
    std::optional<int> failCharacter;
    // Sending takes this many steps, each followed by stepWait.
    int sendSteps = 1;
    std::chrono::milliseconds stepWait { 20 };
    // The 1-based step at which the system refuses a key.
    std::optional<int> refuseAtStep;
    // What focusedWindowClass() answers.
    std::optional<WindowClass> window;
    // What typingGap() answers.
    std::string gap;

private:
    class Session;
    void record(std::string_view action);

    std::string m_actions;
    std::chrono::microseconds m_paused { 0 };
    int m_pauses = 0;
    int m_typed = 0;
    int m_modifierChecks = 0;
};

} // namespace talqo
