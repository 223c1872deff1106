/*
 * Starts a terminal emulator running the recording script, finds its window through Xlib and gives
 * it the focus. start() goes step by step and returns false at the first one that fails: process,
 * window, recorder, then focus. The destructor undoes the changes made to the shared display, so a
 * later test does not inherit them.
 */
#include "TerminalReceiver.h"

#include "X11TestSupport.h"

#include <QProcessEnvironment>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <strings.h>

namespace talqo::test {

// A null display is kept, and start() then returns false.
TerminalReceiver::TerminalReceiver()
    : m_display(XOpenDisplay(nullptr))
{
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
}

TerminalReceiver::~TerminalReceiver()
{
    // The flag is set only after start() has used the display, so it also implies a non-null
    // pointer.
    if (m_setActiveWindow)
        XDeleteProperty(m_display, DefaultRootWindow(m_display), XInternAtom(m_display, "_NET_ACTIVE_WINDOW", False));
    m_process.kill();
    m_process.waitForFinished(5000);
    if (m_display) {
        // Hands the focus back to the window under the pointer, as the terminal is gone by now.
        XSetInputFocus(m_display, PointerRoot, RevertToPointerRoot, CurrentTime);
        XCloseDisplay(m_display);
    }
}

bool TerminalReceiver::start(
    const std::string& program, const QStringList& arguments, const std::string& windowClass, Focus focus)
{
    if (!m_display)
        return false;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    // Its own runtime and settings folders: no other instance, default keys.
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), QString::fromStdString(m_dir.path().string()));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), QString::fromStdString(m_dir.path().string()));
    environment.insert(QStringLiteral("NO_AT_BRIDGE"), QStringLiteral("1"));
    m_process.setProcessEnvironment(environment);
    // The script goes last because the terminal takes what follows -e as its command.
    m_process.start(QString::fromStdString(program),
        arguments + QStringList { QStringLiteral("-e"), QString::fromStdString(m_input.script()) });
    if (!m_process.waitForStarted(10000))
        return false;

    Window window = 0;
    if (!spinUntil([&] { return (window = findWindow(windowClass)) != 0; }, 20000))
        return false;
    // The program inside must have set the terminal to raw before input comes.
    if (!spinUntil([&] { return m_input.isRecording(); }, 20000))
        return false;
    if (focus == Focus::activeWindow) {
        const Atom active = XInternAtom(m_display, "_NET_ACTIVE_WINDOW", False);
        // Xlib reads format 32 data as an array of long, which matches the size of Window.
        XChangeProperty(m_display, DefaultRootWindow(m_display), active, XA_WINDOW, 32, PropModeReplace,
            reinterpret_cast<const unsigned char*>(&window), 1);
        m_setActiveWindow = true;
    }
    XSetInputFocus(m_display, window, RevertToPointerRoot, CurrentTime);
    // Makes the server process the focus request before the wait begins.
    XSync(m_display, False);
    spinFor(300);
    return true;
}

// Looks only at direct children of the root and returns 0 if none fits, which makes start() poll
// again.
unsigned long TerminalReceiver::findWindow(const std::string& windowClass) const
{
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(m_display, DefaultRootWindow(m_display), &root, &parent, &children, &count))
        return 0;
    Window found = 0;
    for (unsigned index = 0; index < count && !found; ++index) {
        XClassHint hint {};
        if (!XGetClassHint(m_display, children[index], &hint))
            continue;
        XWindowAttributes attributes {};
        // Only a viewable window qualifies, since XSetInputFocus raises an error on any other.
        // Case is ignored, so "Lxterminal" also matches "lxterminal".
        if (hint.res_class && strcasecmp(hint.res_class, windowClass.c_str()) == 0
            && XGetWindowAttributes(m_display, children[index], &attributes) && attributes.map_state == IsViewable)
            found = children[index];
        // Xlib allocates both strings for each window, so they are freed on a mismatch too.
        XFree(hint.res_name);
        XFree(hint.res_class);
    }
    XFree(children);
    return found;
}

} // namespace talqo::test
