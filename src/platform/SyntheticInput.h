#pragma once

#include <chrono>
#include <memory>
#include <string_view>

namespace talqo {

// One run of typed characters. Characters arrive in the order given, at the
// latest when the object is destroyed, which also undoes any temporary
// keyboard state.
class TypingSession {
public:
    TypingSession() = default;
    virtual ~TypingSession() = default;
    TypingSession(const TypingSession&) = delete;
    TypingSession& operator=(const TypingSession&) = delete;

    // Sends one user-perceived character as a key-down/key-up pair carrying
    // it, then pauses for pause; false when its events cannot be made.
    virtual bool typeCharacter(std::string_view cluster, std::chrono::microseconds pause) = 0;
};

// Which events of the paste chord were posted.
struct PasteChord {
    bool down = false;
    bool up = false;
};

// Synthetic keyboard input into the focused application. Main thread only.
class SyntheticInput {
public:
    SyntheticInput() = default;
    virtual ~SyntheticInput() = default;
    SyntheticInput(const SyntheticInput&) = delete;
    SyntheticInput& operator=(const SyntheticInput&) = delete;

    // Waits until the user holds no Control, Alt, Shift or Super key, at most
    // limit; false when one is still held.
    virtual bool waitForModifiersReleased(std::chrono::milliseconds limit) = 0;
    // Posts the platform's paste chord (key down, then key up) with no pause.
    virtual PasteChord paste() = 0;
    // Starts typing; null when no input source can be had.
    virtual std::unique_ptr<TypingSession> beginTyping() = 0;
};

} // namespace talqo
