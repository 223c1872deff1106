/*
 * Posts key chords through XTest, starts typing sessions and looks up the focused window's class,
 * all on one borrowed connection. A paste posts its chord, then pings the focused window and
 * reports once that is answered or given up. The caller owns a typing session through a wrapper,
 * while the input keeps a weak reference so that its destructor can end it.
 */
#include "platform/linux/x11/XTestSyntheticInput.h"

#include "platform/linux/x11/X11Connection.h"
#include "platform/linux/x11/X11ErrorTrap.h"
#include "platform/linux/x11/X11FocusedWindow.h"
#include "platform/linux/x11/X11ModifierMap.h"
#include "platform/linux/x11/X11WindowPing.h"
#include "platform/linux/x11/XkbTypingSession.h"

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <vector>

namespace talqo {
namespace {

using namespace std::chrono_literals;

// How long a window that answers pings may take to read the paste chord.
constexpr auto kPasteReadLimit = 10000ms;

// WM_CLASS of window or of the nearest ancestor that has one.
std::optional<WindowClass> classFrom(Display* display, Window window)
{
    const Window root = DefaultRootWindow(display);
    while (window != None && window != root) {
        XClassHint hint {};
        if (XGetClassHint(display, window, &hint)) {
            WindowClass found { hint.res_name ? hint.res_name : "", hint.res_class ? hint.res_class : "" };
            // The strings were copied above; Xlib allocates the two separately, so each is freed
            // by itself.
            XFree(hint.res_name);
            XFree(hint.res_class);
            return found;
        }
        window = X11FocusedWindow::parentOf(display, window);
    }
    return std::nullopt;
}

// The class through one route, or absent when the route fails, including a
// window that vanished on the way.
std::optional<WindowClass> classThrough(Display* display, Window (*route)(Display*))
{
    X11ErrorTrap trap(display);
    const Window window = route(display);
    std::optional<WindowClass> found = window != 0 ? classFrom(display, window) : std::nullopt;
    // Errors arrive asynchronously, so the walk's outcome is known only after this round trip; an
    // error drops even a class already found.
    if (trap.sync() != 0)
        return std::nullopt;
    return found;
}

bool anyDown(Display* display, const std::vector<KeyCode>& keycodes)
{
    char keys[32] = {};
    XQueryKeymap(display, keys);
    for (const KeyCode keycode : keycodes) {
        // One bit per keycode, 256 in 32 bytes: keycode 50 is bit 2 of byte 6.
        if (keys[keycode / 8] & (1 << (keycode % 8)))
            return true;
    }
    return false;
}

} // namespace

// Shares the session with the input, which ends it if the display goes first.
class XTestSyntheticInput::Session final : public TypingSession {
public:
    explicit Session(std::shared_ptr<XkbTypingSession> session)
        : m_session(std::move(session))
    {
    }

    bool typeCharacter(std::string_view cluster, std::chrono::microseconds pause) override
    {
        // Only queues the strokes; the keys go out in sendSome.
        return m_session->typeCharacter(cluster, pause);
    }
    TypingStep sendSome() override { return m_session->sendSome(); }

private:
    std::shared_ptr<XkbTypingSession> m_session;
};

XTestSyntheticInput::XTestSyntheticInput(X11Connection& connection)
    : m_connection(connection)
{
}

XTestSyntheticInput::~XTestSyntheticInput()
{
    // Empty once the caller has dropped its session. One still held is ended here, and its later
    // calls are refused rather than reaching the display.
    if (const std::shared_ptr<XkbTypingSession> session = m_session.lock())
        session->end();
}

bool XTestSyntheticInput::usable() const
{
    return m_connection.display() && m_connection.hasXTest();
}

bool XTestSyntheticInput::modifiersHeld()
{
    if (!usable())
        return false;
    Display* display = m_connection.display();
    // Caps Lock and NumLock are not among the modifiers asked about.
    return anyDown(
        display, X11ModifierMap::keycodesOf(display, { ShiftMapIndex, ControlMapIndex, Mod1MapIndex, Mod4MapIndex }));
}

void XTestSyntheticInput::paste(PasteKeys keys, PasteDone done)
{
    const PasteChord chord = postPaste(keys);
    // Without a pressed chord there is nothing to wait for, so done runs before paste returns. It
    // also does when no ping could be sent; otherwise it runs later from the main loop, at the
    // latest after the limit.
    if (!chord.down)
        return done(chord);
    // Done once the window has read the chord: whoever restores the
    // clipboard afterwards must not beat a window that lags behind.
    X11WindowPing::whenAnswered(
        X11WindowPing::send(m_connection.display()), kPasteReadLimit, [chord, done = std::move(done)] { done(chord); });
}

PasteChord XTestSyntheticInput::postPaste(PasteKeys keys)
{
    if (!usable())
        return PasteChord {};
    Display* display = m_connection.display();
    std::vector<KeyCode> chord;
    if (keys == PasteKeys::shiftInsert) {
        // Modifiers come first: the chord is pressed in this order and released in reverse.
        chord = { XKeysymToKeycode(display, XK_Shift_L), XKeysymToKeycode(display, XK_Insert) };
    } else {
        chord.push_back(XKeysymToKeycode(display, XK_Control_L));
        if (keys == PasteKeys::controlShiftV)
            chord.push_back(XKeysymToKeycode(display, XK_Shift_L));
        chord.push_back(XKeysymToKeycode(display, XK_v));
    }
    for (const KeyCode keycode : chord) {
        // A keysym on no key gives keycode 0. Checking all of them before the first event keeps a
        // partial chord from being sent.
        if (keycode == 0)
            return PasteChord {};
    }
    X11ErrorTrap trap(display);
    PasteChord posted { true, true };
    // The call stands left of &&, so a failed event does not stop the ones after it; the releases
    // below likewise all go out.
    for (const KeyCode keycode : chord)
        posted.down = XTestFakeKeyEvent(display, keycode, True, CurrentTime) && posted.down;
    for (auto it = chord.rbegin(); it != chord.rend(); ++it)
        posted.up = XTestFakeKeyEvent(display, *it, False, CurrentTime) && posted.up;
    // The round trip also makes sure that the server has processed the chord before paste sends
    // its ping.
    if (trap.sync() != 0)
        return PasteChord {};
    return posted;
}

std::unique_ptr<TypingSession> XTestSyntheticInput::beginTyping()
{
    // Typing needs XKB besides XTest, because characters that no key produces are mapped onto
    // spare keys.
    if (!usable() || !m_connection.hasXkb())
        return nullptr;
    std::shared_ptr<XkbTypingSession> session = XkbTypingSession::start(m_connection.display());
    if (!session)
        return nullptr;
    // Kept before the move below empties session. Being weak, it does not prolong the session
    // beyond the caller's use.
    m_session = session;
    return std::make_unique<Session>(std::move(session));
}

void XTestSyntheticInput::focusedWindowClass(WindowFound found)
{
    if (!m_connection.display())
        return found(std::nullopt);
    // The active window is tried first, and the input focus only when that route yields no class.
    // In every case found runs once, before this returns.
    if (std::optional<WindowClass> active = classThrough(m_connection.display(), X11FocusedWindow::active))
        return found(std::move(active));
    found(classThrough(m_connection.display(), X11FocusedWindow::withFocus));
}

} // namespace talqo
