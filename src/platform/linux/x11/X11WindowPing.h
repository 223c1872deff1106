#pragma once

#include <X11/Xlib.h>
#include <chrono>
#include <functional>
#include <memory>

namespace talqo {

// _NET_WM_PING to the window that has the keyboard focus, twice in a row. A
// window answers once its loop has come round to the ping, and the second
// answer once its loop has also finished the turn that read the keys sent
// before the first: it has handled them. The answer comes to the
// root window, which this watches on a connection of its own, leaving the
// caller's connection and its event queue alone.
class X11WindowPing {
public:
    // Null when no focused window announces _NET_WM_PING, or the display
    // cannot be reached a second time.
    static std::unique_ptr<X11WindowPing> send(Display* display);
    ~X11WindowPing();
    X11WindowPing(const X11WindowPing&) = delete;
    X11WindowPing& operator=(const X11WindowPing&) = delete;

    // Whether the answer has come; never waits.
    bool answered();
    // Runs then on the main loop once the answer has come or limit has
    // passed; at once without a ping.
    static void whenAnswered(
        std::unique_ptr<X11WindowPing> ping, std::chrono::milliseconds limit, std::function<void()> then);

private:
    static constexpr int kRounds = 2;

    X11WindowPing(Display* own, Window window);
    bool sendOne();

    Display* m_own;
    Window m_window;
    Atom m_protocols;
    Atom m_ping;
    long m_token = 0;
    int m_rounds = 0;
    bool m_answered = false;
};

} // namespace talqo
