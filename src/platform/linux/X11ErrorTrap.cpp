#include "platform/linux/X11ErrorTrap.h"

#include <X11/Xlib.h>

namespace talqo {
namespace {

Display* g_trapped = nullptr;
int g_firstError = 0;
XErrorHandler g_previous = nullptr;

int trapError(Display* display, XErrorEvent* event)
{
    if (display != g_trapped)
        return g_previous ? g_previous(display, event) : 0;
    if (g_firstError == 0)
        g_firstError = event->error_code;
    return 0;
}

} // namespace

X11ErrorTrap::X11ErrorTrap(_XDisplay* display)
{
    XSync(display, False);
    g_trapped = display;
    g_firstError = 0;
    g_previous = XSetErrorHandler(trapError);
}

X11ErrorTrap::~X11ErrorTrap()
{
    XSync(g_trapped, False);
    XSetErrorHandler(g_previous);
    g_trapped = nullptr;
}

int X11ErrorTrap::sync()
{
    XSync(g_trapped, False);
    return g_firstError;
}

} // namespace talqo
