#include "platform/linux/x11/X11HotKeyRegistrar.h"

#include <QMetaObject>
#include <QSocketNotifier>
#include <QTimer>

#include "platform/KeyModifier.h"
#include "platform/linux/x11/X11Connection.h"
#include "platform/linux/x11/X11ErrorTrap.h"
#include "platform/linux/x11/X11ModifierMap.h"

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/keysym.h>

namespace talqo {
namespace {

// How long a release waits for the press of a repeat, when the server does
// not tell repeats apart; both come from one server step, so they arrive together.
constexpr int kRepeatPairMs = 50;

} // namespace

X11HotKeyRegistrar::X11HotKeyRegistrar(RepeatDetection detection)
    : m_connection(std::make_unique<X11Connection>())
{
    Display* display = m_connection->display();
    if (!display)
        return;
    m_numLockMask = X11ModifierMap::maskOf(display, XK_Num_Lock);
    // Held keys then repeat as presses without releases in between.
    if (detection == RepeatDetection::askServer) {
        Bool supported = False;
        m_serverDetectsRepeats = XkbSetDetectableAutoRepeat(display, True, &supported) && supported;
    }
    m_notifier = std::make_unique<QSocketNotifier>(ConnectionNumber(display), QSocketNotifier::Read);
    QObject::connect(m_notifier.get(), &QSocketNotifier::activated, m_notifier.get(), [this] { readEvents(); });
}

X11HotKeyRegistrar::~X11HotKeyRegistrar() = default;

int X11HotKeyRegistrar::installHandler(std::function<void()> onPress)
{
    m_onPress = std::move(onPress);
    return m_connection->display() ? 0 : kNoDisplay;
}

int X11HotKeyRegistrar::installReleaseHandler(std::function<void()> onRelease)
{
    m_onRelease = std::move(onRelease);
    return m_connection->display() ? 0 : kNoDisplay;
}

int X11HotKeyRegistrar::grabCancelKey(std::function<void()> onPress)
{
    Display* display = m_connection->display();
    if (!display)
        return kNoDisplay;
    releaseCancelKey();
    const Grab grab { static_cast<unsigned>(XKeysymToKeycode(display, XK_Escape)), 0 };
    if (grab.keycode == 0)
        return BadValue;
    const int status = changeGrab(grab, true);
    readEventsLater();
    if (status != 0) {
        changeGrab(grab, false);
        return status;
    }
    m_cancelGrab = grab;
    m_onCancel = std::move(onPress);
    return 0;
}

void X11HotKeyRegistrar::releaseCancelKey()
{
    if (!m_cancelGrab)
        return;
    changeGrab(*m_cancelGrab, false);
    m_cancelGrab.reset();
    m_onCancel = nullptr;
    readEventsLater();
}

int X11HotKeyRegistrar::changeGrab(const Grab& grab, bool grabbing)
{
    Display* display = m_connection->display();
    const Window root = DefaultRootWindow(display);
    X11ErrorTrap trap(display);
    for (const unsigned extra : { 0u, static_cast<unsigned>(LockMask), m_numLockMask, m_numLockMask | LockMask }) {
        if (grabbing)
            XGrabKey(display, static_cast<int>(grab.keycode), grab.modifiers | extra, root, False, GrabModeAsync,
                GrabModeAsync);
        else
            XUngrabKey(display, static_cast<int>(grab.keycode), grab.modifiers | extra, root);
    }
    return trap.sync();
}

HotKeyRegistration X11HotKeyRegistrar::registerHotKey(std::uint32_t keysym, std::uint32_t modifiers)
{
    Display* display = m_connection->display();
    if (!display)
        return HotKeyRegistration { kNoDisplay, std::nullopt };
    // The key the server's keymap gives the keysym, at any level or layout:
    // the grab is of that key, so Shift+1 is grabbed whether it was stored as
    // "1" or as "exclam".
    const KeyCode keycode = keysym == NoSymbol ? 0 : XKeysymToKeycode(display, keysym);
    if (keycode == 0)
        return HotKeyRegistration { BadValue, std::nullopt };
    const Grab grab { keycode, modifiers & KeyModifier::hotkeyMask };
    const int status = changeGrab(grab, true);
    readEventsLater();
    if (status != 0) {
        // Drop the variants that did succeed; another client's grabs stay its own.
        changeGrab(grab, false);
        return HotKeyRegistration { status, std::nullopt };
    }
    const HotKeyRef ref = m_nextRef++;
    m_grabs.emplace(ref, grab);
    return HotKeyRegistration { 0, ref };
}

int X11HotKeyRegistrar::unregisterHotKey(HotKeyRef ref)
{
    const auto it = m_grabs.find(ref);
    if (it == m_grabs.end() || !m_connection->display())
        return BadValue;
    const int status = changeGrab(it->second, false);
    m_grabs.erase(it);
    readEventsLater();
    return status;
}

void X11HotKeyRegistrar::readEventsLater()
{
    // XSync may have pulled events off the socket into Xlib's queue, where
    // the socket notifier cannot see them.
    if (m_notifier)
        QMetaObject::invokeMethod(
            m_notifier.get(), [this] { readEvents(); }, Qt::QueuedConnection);
}

void X11HotKeyRegistrar::readEvents()
{
    Display* display = m_connection->display();
    while (XPending(display) > 0) {
        XEvent event;
        XNextEvent(display, &event);
        if (event.type == KeyRelease) {
            if (event.xkey.keycode == m_heldKeycode) {
                if (m_serverDetectsRepeats) {
                    m_heldKeycode = 0;
                    if (m_onRelease)
                        m_onRelease();
                } else {
                    m_releasedAt = event.xkey.time;
                    confirmReleaseLater(event.xkey.time);
                }
            }
            continue;
        }
        if (event.type != KeyPress || isRepeat(event.xkey.keycode, event.xkey.time))
            continue;
        const unsigned modifiers = event.xkey.state & ~(LockMask | m_numLockMask);
        if (m_cancelGrab && m_cancelGrab->keycode == event.xkey.keycode && m_cancelGrab->modifiers == modifiers) {
            // Copied: the handler may release the grab, which clears the member.
            const std::function<void()> onCancel = m_onCancel;
            if (onCancel)
                onCancel();
            continue;
        }
        for (const auto& [ref, grab] : m_grabs) {
            if (grab.keycode == event.xkey.keycode && grab.modifiers == modifiers) {
                m_heldKeycode = event.xkey.keycode;
                m_releasedAt.reset();
                if (m_onPress)
                    m_onPress();
                break;
            }
        }
    }
}

void X11HotKeyRegistrar::confirmReleaseLater(unsigned long time)
{
    QTimer::singleShot(kRepeatPairMs, m_notifier.get(), [this, time] {
        readEvents();
        // The press of a repeat would have taken the release back by now,
        // unless a busy machine split the pair; the server's own key state
        // settles that, as a repeat leaves the key down.
        if (m_releasedAt != time || isDown(m_heldKeycode))
            return;
        // Once: a repeat's release can share its time stamp with the last
        // one, and its own check would come next.
        m_releasedAt.reset();
        m_heldKeycode = 0;
        if (m_onRelease)
            m_onRelease();
    });
}

bool X11HotKeyRegistrar::isDown(unsigned keycode) const
{
    char keys[32] = {};
    XQueryKeymap(m_connection->display(), keys);
    return keycode < 256 && (keys[keycode / 8] & (1 << (keycode % 8))) != 0;
}

bool X11HotKeyRegistrar::isRepeat(unsigned keycode, unsigned long time)
{
    if (keycode != m_heldKeycode)
        return false;
    // Without the server's help a held key repeats as release/press pairs
    // that share one time stamp, as every X client tells them apart.
    const bool repeat = m_serverDetectsRepeats || !m_releasedAt || *m_releasedAt == time;
    m_releasedAt.reset();
    return repeat;
}

} // namespace talqo
