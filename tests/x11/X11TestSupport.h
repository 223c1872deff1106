#pragma once

#include <QProcess>

#include <functional>
#include <memory>
#include <string>
#include <vector>

struct _XDisplay;

namespace talqo::test {

// Runs the Qt event loop until done() holds or a generous bound passes.
bool spinUntil(const std::function<bool()>& done, int timeoutMs = 10000);
// Runs the Qt event loop for a while.
void spinFor(int ms);
// Runs the Qt event loop until a timer set now for ms has gone off. Timers go
// off in the order they are due, so every one due before it (a clipboard
// restore, say) has run by then, however busy the machine: what it would have
// done can be checked afterwards.
void spinPast(int ms);

// The test's own X connection, playing the user's keyboard with XTest.
class TestKeyboard {
public:
    TestKeyboard();
    ~TestKeyboard();
    TestKeyboard(const TestKeyboard&) = delete;
    TestKeyboard& operator=(const TestKeyboard&) = delete;

    bool isOpen() const { return m_display != nullptr; }
    unsigned keycode(unsigned long keysym) const;
    void press(unsigned keycode);
    void release(unsigned keycode);
    // Presses the modifiers, taps the key, releases the modifiers.
    void chord(const std::vector<unsigned long>& modifierKeysyms, unsigned keycode);
    void setCapsLock(bool on);
    void setNumLock(bool on);
    bool capsLockOn() const;
    // Grabs a key combination on the root window, as another application would.
    void grab(unsigned keycode, unsigned x11Modifiers);
    // Keycodes that produce nothing: the spare keys typing may borrow.
    std::vector<unsigned> unmappedKeycodes() const;

private:
    void sync() const;
    _XDisplay* m_display;
};

// The small Qt line edit of talqo_text_probe, on the test's display.
class ProbeClient {
public:
    ProbeClient();
    ~ProbeClient();
    // Starts it (with Qt's arguments, such as another -platform) and waits
    // until it has the keyboard focus.
    bool start(const QStringList& arguments = {});
    // Waits until its content equals expected; false with lastText() otherwise.
    bool waitForText(const std::string& expected);
    const std::string& lastText() const { return m_text; }

private:
    void readLines();

    QProcess m_process;
    std::string m_buffer;
    std::string m_text;
    bool m_ready = false;
};

} // namespace talqo::test
