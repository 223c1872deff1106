/*
 * Routes X errors to the trap that covers their display. Xlib has one handler per process, so the
 * live traps share a list and a single installed handler, which searches that list. Because errors
 * arrive asynchronously, each trap syncs at its start and end to keep its own requests' errors
 * apart from those around it.
 */
#include "platform/linux/x11/X11ErrorTrap.h"

#include <X11/Xlib.h>
#include <algorithm>
#include <vector>

namespace talqo {
namespace {

// The live traps, oldest first.
std::vector<X11ErrorTrap*>& liveTraps()
{
    static std::vector<X11ErrorTrap*> traps;
    return traps;
}

XErrorHandler g_previous = nullptr;

} // namespace

struct X11ErrorTrapAccess {
    static Display* display(const X11ErrorTrap& trap) { return trap.m_display; }
    static void record(X11ErrorTrap& trap, int code)
    {
        // Later errors are often consequences of the first, so the first is kept; it is not reset,
        // and every later sync() returns it again.
        if (trap.m_firstError == 0)
            trap.m_firstError = code;
    }
};

namespace {

int trapError(Display* display, XErrorEvent* event)
{
    const std::vector<X11ErrorTrap*>& traps = liveTraps();
    for (auto it = traps.rbegin(); it != traps.rend(); ++it) {
        if (X11ErrorTrapAccess::display(**it) == display) {
            X11ErrorTrapAccess::record(**it, event->error_code);
            return 0;
        }
    }
    return g_previous ? g_previous(display, event) : 0;
}

} // namespace

X11ErrorTrap::X11ErrorTrap(_XDisplay* display)
    : m_display(display)
{
    // Errors of earlier requests belong to whoever made them.
    XSync(m_display, False);
    // Only the outermost trap swaps the handler; a nested one would save trapError as g_previous,
    // which would then call itself.
    if (liveTraps().empty())
        g_previous = XSetErrorHandler(trapError);
    liveTraps().push_back(this);
}

X11ErrorTrap::~X11ErrorTrap()
{
    // Must come before the trap leaves the list, so that late errors still find it.
    XSync(m_display, False);
    std::vector<X11ErrorTrap*>& traps = liveTraps();
    traps.erase(std::remove(traps.begin(), traps.end(), this), traps.end());
    if (traps.empty())
        XSetErrorHandler(g_previous);
}

int X11ErrorTrap::sync()
{
    XSync(m_display, False);
    return m_firstError;
}

} // namespace talqo
