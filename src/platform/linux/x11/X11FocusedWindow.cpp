/*
 * Answers three separate questions about windows by querying the server: which one the window
 * manager calls active, which one gets the keys, and what a window's parent is. Each call waits
 * for the server's reply, and 0 stands for no window.
 */
#include "platform/linux/x11/X11FocusedWindow.h"

#include <X11/Xatom.h>
#include <memory>

namespace talqo::X11FocusedWindow {
namespace {

struct XFreeDeleter {
    void operator()(void* data) const { XFree(data); }
};

} // namespace

Window active(Display* display)
{
    // True looks the atom up without creating it, so None means that no client has ever named this
    // property.
    const Atom property = XInternAtom(display, "_NET_ACTIVE_WINDOW", True);
    if (property == None)
        return 0;
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long remaining = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(display, DefaultRootWindow(display), property, 0, 1, False, XA_WINDOW, &type, &format,
            &count, &remaining, &data)
        != Success)
        return 0;
    // Frees the property data on both returns below.
    const std::unique_ptr<unsigned char, XFreeDeleter> held(data);
    if (type != XA_WINDOW || format != 32 || count != 1)
        return 0;
    // Xlib hands out format 32 items as unsigned long, even where that is 64 bits wide.
    return static_cast<Window>(*reinterpret_cast<unsigned long*>(data));
}

Window withFocus(Display* display)
{
    Window focus = None;
    int revert = 0;
    XGetInputFocus(display, &focus, &revert);
    // A focus of None is returned as it is, being 0 already.
    if (focus != PointerRoot)
        return focus;
    Window root = None;
    Window child = None;
    int rootX = 0;
    int rootY = 0;
    int x = 0;
    int y = 0;
    unsigned mask = 0;
    XQueryPointer(display, DefaultRootWindow(display), &root, &child, &rootX, &rootY, &x, &y, &mask);
    // The child is None when the pointer is over the bare root or on another screen.
    return child;
}

Window parentOf(Display* display, Window window)
{
    Window root = None;
    Window parent = None;
    Window* children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(display, window, &root, &parent, &children, &count))
        return 0;
    XFree(children);
    // A window directly below the root also yields 0, so a walk upwards ends at the top-level
    // window.
    return parent == root ? 0 : parent;
}

} // namespace talqo::X11FocusedWindow
