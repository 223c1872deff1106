#include "platform/linux/x11/X11WindowPing.h"

#include "platform/Installed.h"
#include "platform/MainLoop.h"
#include "platform/linux/x11/X11ErrorTrap.h"
#include "platform/linux/x11/X11FocusedWindow.h"

#include <optional>

namespace talqo {
namespace {

bool answersPings(Display* display, Window window, Atom ping)
{
    Atom* protocols = nullptr;
    int count = 0;
    if (!XGetWMProtocols(display, window, &protocols, &count))
        return false;
    bool found = false;
    for (int i = 0; i < count && !found; ++i)
        found = protocols[i] == ping;
    XFree(protocols);
    return found;
}

// The focused top-level window, or its nearest ancestor, that answers pings.
Window pingableFocus(Display* display, Atom ping)
{
    for (Window (*route)(Display*) : { X11FocusedWindow::active, X11FocusedWindow::withFocus }) {
        for (Window window = route(display); window != 0; window = X11FocusedWindow::parentOf(display, window)) {
            if (answersPings(display, window, ping))
                return window;
        }
    }
    return 0;
}

using namespace std::chrono_literals;

constexpr auto kPoll = 5ms;

void poll(std::shared_ptr<X11WindowPing> ping, MainLoop::Clock::time_point until, std::function<void()> then)
{
    MainLoop& loop = installed<MainLoop>();
    if (ping->answered() || loop.now() >= until)
        return then();
    loop.postAfter(kPoll, [ping = std::move(ping), until, then = std::move(then)]() mutable {
        poll(std::move(ping), until, std::move(then));
    });
}

// Tells one ping from another, also across sessions of this process.
long nextToken()
{
    static long token = 0;
    return ++token;
}

} // namespace

std::unique_ptr<X11WindowPing> X11WindowPing::send(Display* display)
{
    // The server orders requests only within a connection: until it has
    // processed the caller's keys, a ping sent on another connection could
    // reach the window first and be answered before the keys were read.
    XSync(display, False);
    Display* own = XOpenDisplay(DisplayString(display));
    if (!own)
        return nullptr;
    std::unique_ptr<X11WindowPing> ping(new X11WindowPing(own, 0));
    {
        // A window on the way that went meanwhile (a stale _NET_ACTIVE_WINDOW)
        // is passed over; its error must not cost the ping of the one found.
        X11ErrorTrap lookup(own);
        ping->m_window = pingableFocus(own, ping->m_ping);
        lookup.sync();
    }
    if (ping->m_window == 0)
        return nullptr;
    X11ErrorTrap trap(own);
    // Watching before sending: the answer can be quick. Windows send it to
    // the root with either notify mask (Qt's choice differs from the rule).
    XSelectInput(own, DefaultRootWindow(own), StructureNotifyMask | SubstructureNotifyMask);
    if (!ping->sendOne() || trap.sync() != 0)
        return nullptr;
    return ping;
}

X11WindowPing::X11WindowPing(Display* own, Window window)
    : m_own(own)
    , m_window(window)
    , m_protocols(XInternAtom(own, "WM_PROTOCOLS", False))
    , m_ping(XInternAtom(own, "_NET_WM_PING", False))
{
}

bool X11WindowPing::sendOne()
{
    m_token = nextToken();
    XEvent event {};
    event.xclient.type = ClientMessage;
    event.xclient.window = m_window;
    event.xclient.message_type = m_protocols;
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(m_ping);
    event.xclient.data.l[1] = m_token;
    event.xclient.data.l[2] = static_cast<long>(m_window);
    if (!XSendEvent(m_own, m_window, False, NoEventMask, &event))
        return false;
    XFlush(m_own);
    return true;
}

X11WindowPing::~X11WindowPing()
{
    XCloseDisplay(m_own);
}

bool X11WindowPing::answered()
{
    XEvent event {};
    while (!m_answered && XPending(m_own) > 0) {
        XNextEvent(m_own, &event);
        const XClientMessageEvent& message = event.xclient;
        const bool ours = event.type == ClientMessage && message.message_type == m_protocols
            && message.data.l[0] == static_cast<long>(m_ping) && message.data.l[1] == m_token
            && message.data.l[2] == static_cast<long>(m_window);
        if (!ours)
            continue;
        // A window may answer while it reads its events and handle the keys
        // among them afterwards, in the same turn of its loop (Qt, GTK): the
        // answer to a second ping comes from the turn after.
        if (++m_rounds == kRounds || !sendOne())
            m_answered = true;
    }
    return m_answered;
}

void X11WindowPing::whenAnswered(
    std::unique_ptr<X11WindowPing> ping, std::chrono::milliseconds limit, std::function<void()> then)
{
    if (!ping)
        return then();
    poll(std::move(ping), installed<MainLoop>().now() + limit, std::move(then));
}

} // namespace talqo
