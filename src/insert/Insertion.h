#pragma once

#include "insert/Delivery.h"
#include "insert/InsertMode.h"
#include "platform/SyntheticInput.h"

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace talqo {

// One insertion, run in steps on the main loop: the checks, the focused
// window, the text on the clipboard for a paste, the wait for the user's
// modifier keys, then the paste or the typing in short steps. The
// owner keeps it alive (a shared pointer) until finished runs.
class Insertion : public std::enable_shared_from_this<Insertion> {
public:
    Insertion(std::string text, std::function<void(bool inserted)> finished);
    Insertion(const Insertion&) = delete;
    Insertion& operator=(const Insertion&) = delete;

    void start();
    // True once the outcome is decided (its report may still be on its way).
    bool isFinished() const { return m_isFinished; }

private:
    void choose(const std::optional<WindowClass>& window);
    void waitForModifiersFromNow();
    void waitForModifiers();
    void deliver();
    void paste(PasteKeys keys);
    void pasted(PasteChord chord);
    void type();
    void sendStep();
    void finish(bool inserted);

    std::string m_text;
    std::size_t m_characterCount = 0;
    InsertMode m_mode = InsertMode::fast;
    std::function<void(bool)> m_finished;
    Delivery m_delivery;
    // The clipboard's plain-text string before the paste, put back after it.
    std::optional<std::string> m_previousClipboard;
    // How many times the clipboard had been read by others before the paste keys, where it tells.
    std::optional<std::size_t> m_takenBeforePaste;
    std::chrono::steady_clock::time_point m_waitStart;
    std::unique_ptr<TypingSession> m_typing;
    bool m_allQueued = true;
    bool m_isFinished = false;
};

} // namespace talqo
