#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace talqo {

// What one step of a typing session did.
struct TypingStep {
    enum class Outcome {
        more, // call sendSome() again after wait
        finished, // every queued character has been sent and accepted
        refused, // the system refused an event; the session is over
    };
    Outcome outcome = Outcome::finished;
    std::chrono::milliseconds wait { 0 };
    // Why it was refused, for the log; empty when there is nothing to add.
    std::string failure {};
};

// One run of typed characters: queued first, then sent in short steps with
// the caller's event loop running between them. Destroying the session
// undoes any temporary keyboard state, also in the middle of a run.
class TypingSession {
public:
    TypingSession() = default;
    virtual ~TypingSession() = default;
    TypingSession(const TypingSession&) = delete;
    TypingSession& operator=(const TypingSession&) = delete;

    // Queues one user-perceived character, to be sent as a key-down/key-up
    // pair carrying it and followed by pause; false (nothing queued) when
    // its events cannot be made.
    virtual bool typeCharacter(std::string_view cluster, std::chrono::microseconds pause) = 0;
    // Sends the next part of the queue, holding the caller for a few
    // milliseconds at most.
    virtual TypingStep sendSome() = 0;
};

// The keys that paste the clipboard in the focused window.
enum class PasteKeys {
    controlV,
    controlShiftV, // terminals, where Control+V is a control character
    shiftInsert, // terminals and most other windows alike
};

// Which events of the paste chord were posted.
struct PasteChord {
    bool down = false;
    bool up = false;
    // Why an event was not posted, for the log; empty when there is nothing to add.
    std::string failure {};
};

// The class of a top-level window (on X11 the two WM_CLASS strings).
struct WindowClass {
    std::string instance;
    std::string className;
};

// Synthetic keyboard input into the focused application. Main thread only.
class SyntheticInput {
public:
    SyntheticInput() = default;
    virtual ~SyntheticInput() = default;
    SyntheticInput(const SyntheticInput&) = delete;
    SyntheticInput& operator=(const SyntheticInput&) = delete;

    // Whether the user holds a Control, Alt, Shift or Super key right now.
    virtual bool modifiersHeld() = 0;
    // Posts the paste chord (key down, then key up) with no pause; done is
    // told which events were posted, before paste returns or later on the
    // main loop, where a helper program posts them.
    using PasteDone = std::function<void(PasteChord)>;
    virtual void paste(PasteKeys keys, PasteDone done) = 0;
    // Why typing text here could lose characters, for the log; empty where
    // every character can be typed.
    virtual std::string typingGap(std::string_view) { return {}; }
    // Starts typing; null when no input source can be had.
    virtual std::unique_ptr<TypingSession> beginTyping() = 0;
    // Tells found the class of the top-level window that has the keyboard
    // focus, before returning or later on the main loop; absent when there
    // is none or it cannot be read.
    using WindowFound = std::function<void(std::optional<WindowClass>)>;
    virtual void focusedWindowClass(WindowFound found) = 0;
};

} // namespace talqo
