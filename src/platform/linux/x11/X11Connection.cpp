/*
 * Opens the default display and asks once for XTest and XKB, keeping the answers for the
 * connection's lifetime. Without a display both flags stay false.
 */
#include "platform/linux/x11/X11Connection.h"

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

namespace talqo {

void X11Connection::Closer::operator()(_XDisplay* display) const
{
    XCloseDisplay(display);
}

X11Connection::X11Connection()
    : m_display(XOpenDisplay(nullptr))
{
    if (!m_display)
        return;
    int event = 0;
    int error = 0;
    int major = 0;
    int minor = 0;
    m_hasXTest = XTestQueryExtension(m_display.get(), &event, &error, &major, &minor);
    int opcode = 0;
    // These go in as the version compiled against and come back as the server's.
    major = XkbMajorVersion;
    minor = XkbMinorVersion;
    m_hasXkb = XkbQueryExtension(m_display.get(), &opcode, &event, &error, &major, &minor);
}

X11Connection::~X11Connection() = default;

} // namespace talqo
