/*
 * Plays the user's keyboard and watches a client process for the X11 tests. Waiting means running
 * a nested Qt event loop, so timers, clipboard requests and the client's output are still served
 * while a test waits. The keyboard sends XTest and XKB requests over its own connection and syncs
 * after each action, so the server has handled them before the test goes on. The client's output
 * lines become a ready flag and a latest text, which the waiting methods poll.
 */
#include "X11TestSupport.h"

#include "platform/linux/x11/X11ModifierMap.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <memory>

namespace talqo::test {
bool spinUntil(const std::function<bool()>& done, int timeoutMs)
{
    // The loop sleeps between checks: a busy one would take the processor
    // from the clients under test.
    QElapsedTimer clock;
    clock.start();
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (done() || clock.elapsed() >= timeoutMs)
            loop.quit();
    });
    poll.start(5);
    // A condition that already holds returns without entering the loop.
    if (!done())
        loop.exec();
    // Asked afresh, so a condition met just at the deadline still counts; done() runs many times
    // and must bear repeating.
    return done();
}

void spinFor(int ms)
{
    // The timeout is the normal way out here, noticed at the next 5 ms poll.
    spinUntil([] { return false; }, ms);
}

void spinPast(int ms)
{
    bool past = false;
    QTimer marker;
    marker.setSingleShot(true);
    // The default coarse timer may go off about 5% early, at 950 ms for 1000, and so ahead of a
    // timer due before it.
    marker.setTimerType(Qt::PreciseTimer);
    QObject::connect(&marker, &QTimer::timeout, [&] { past = true; });
    marker.start(ms);
    // The bound only ends a hang.
    spinUntil([&] { return past; }, ms + 120000);
}

TestKeyboard::TestKeyboard()
    : m_display(XOpenDisplay(nullptr))
{
}

TestKeyboard::~TestKeyboard()
{
    if (m_display)
        XCloseDisplay(m_display);
}

void TestKeyboard::sync() const
{
    XSync(m_display, False);
}

unsigned TestKeyboard::keycode(unsigned long keysym) const
{
    return XKeysymToKeycode(m_display, keysym);
}

void TestKeyboard::press(unsigned keycode)
{
    XTestFakeKeyEvent(m_display, keycode, True, CurrentTime);
    sync();
}

void TestKeyboard::release(unsigned keycode)
{
    XTestFakeKeyEvent(m_display, keycode, False, CurrentTime);
    sync();
}

void TestKeyboard::chord(const std::vector<unsigned long>& modifierKeysyms, unsigned keycode)
{
    // Ctrl+Shift+V goes out as Ctrl, Shift and V down, then V, Shift and Ctrl up. One connection
    // keeps that order, so a single sync at the end is enough.
    for (const unsigned long keysym : modifierKeysyms)
        XTestFakeKeyEvent(m_display, this->keycode(keysym), True, CurrentTime);
    XTestFakeKeyEvent(m_display, keycode, True, CurrentTime);
    XTestFakeKeyEvent(m_display, keycode, False, CurrentTime);
    for (auto it = modifierKeysyms.rbegin(); it != modifierKeysyms.rend(); ++it)
        XTestFakeKeyEvent(m_display, this->keycode(*it), False, CurrentTime);
    sync();
}

void TestKeyboard::setCapsLock(bool on)
{
    // Sets the lock state outright; tapping the key would only toggle whatever was there.
    XkbLockModifiers(m_display, XkbUseCoreKbd, LockMask, on ? LockMask : 0);
    sync();
}

void TestKeyboard::setNumLock(bool on)
{
    // Num Lock has no fixed modifier bit as Caps Lock has, so its mask is looked up.
    const unsigned mask = X11ModifierMap::maskOf(m_display, XK_Num_Lock);
    XkbLockModifiers(m_display, XkbUseCoreKbd, mask, on ? mask : 0);
    sync();
}

bool TestKeyboard::capsLockOn() const
{
    XkbStateRec state {};
    XkbGetState(m_display, XkbUseCoreKbd, &state);
    return state.locked_mods & LockMask;
}

void TestKeyboard::grab(unsigned keycode, unsigned x11Modifiers)
{
    // The server matches modifiers exactly, Num Lock included. The grab lasts until the destructor
    // closes the connection.
    XGrabKey(m_display, static_cast<int>(keycode), x11Modifiers, DefaultRootWindow(m_display), False, GrabModeAsync,
        GrabModeAsync);
    sync();
}

std::vector<unsigned> TestKeyboard::unmappedKeycodes() const
{
    std::vector<unsigned> keycodes;
    XkbDescPtr xkb = XkbGetMap(m_display, XkbKeySymsMask, XkbUseCoreKbd);
    if (!xkb)
        return keycodes;
    for (int keycode = xkb->min_key_code; keycode <= xkb->max_key_code; ++keycode) {
        // No groups means that the key has no keysyms.
        if (XkbKeyNumGroups(xkb, keycode) == 0)
            keycodes.push_back(static_cast<unsigned>(keycode));
    }
    XkbFreeKeyboard(xkb, XkbAllComponentsMask, True);
    return keycodes;
}

ProbeClient::ProbeClient()
{
    QObject::connect(&m_process, &QProcess::readyReadStandardOutput, [this] { readLines(); });
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
}

ProbeClient::~ProbeClient()
{
    m_process.kill();
    m_process.waitForFinished(5000);
}

bool ProbeClient::start(const QStringList& arguments)
{
    m_process.start(QStringLiteral(TALQO_TEXT_PROBE), arguments);
    return m_process.waitForStarted(10000) && spinUntil([this] { return m_ready; });
}

bool ProbeClient::waitForText(const std::string& expected)
{
    return spinUntil([&] { return m_text == expected; });
}

void ProbeClient::readLines()
{
    m_buffer += m_process.readAllStandardOutput().toStdString();
    // A read may stop mid-line: "text:ab\nte" sets the text to "ab" and keeps "te" for the next
    // read.
    for (auto end = m_buffer.find('\n'); end != std::string::npos; end = m_buffer.find('\n')) {
        const std::string line = m_buffer.substr(0, end);
        m_buffer.erase(0, end + 1);
        if (line == "ready")
            m_ready = true;
        else if (line.rfind("text:", 0) == 0)
            m_text = line.substr(5);
    }
}

} // namespace talqo::test
