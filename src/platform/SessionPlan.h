#pragma once

#include <string>
#include <string_view>

namespace talqo {

enum class SessionType {
    x11,
    wayland,
};

// What start-up finds out about the desktop session and its tools.
struct SessionFacts {
    SessionType session = SessionType::x11;
    // An X server to reach: the session's own, or XWayland under Wayland.
    bool xDisplay = false;
    // The compositor offers virtual keyboards (wlroots: sway, Hyprland …).
    bool virtualKeyboard = false;
    // The compositor lets a client without focus set the clipboard.
    bool dataControl = false;
    bool wtype = false;
    // wl-copy and wl-paste.
    bool wlClipboard = false;
    // The interface version of the desktop portal's RemoteDesktop where it
    // offers a keyboard (GNOME, KDE …); 0 where there is none.
    unsigned remoteDesktopPortal = 0;
    // The interface version of the desktop portal's GlobalShortcuts (KDE,
    // GNOME 48 and later …); 0 where there is none.
    unsigned globalShortcutsPortal = 0;
    // The portal offers them only through another desktop's backend (KDE's
    // on GNOME), which cannot see this compositor's keys.
    bool foreignGlobalShortcuts = false;
};

// Which program sends the synthetic keys.
enum class KeyInjection {
    xtest,
    wtype,
    portal, // the desktop portal's RemoteDesktop, with the user's consent
    none, // the text stays on the clipboard and the user pastes it
};

// Who sees the hotkey's keys.
enum class HotKeyGrab {
    x11, // a grab on the X server: under Wayland, only over X windows
    portal, // the desktop portal's GlobalShortcuts, over every window
};

enum class ClipboardAccess {
    qt, // the X clipboard on X11 and XWayland, which the compositor mirrors
    wlClipboard,
};

// How Talqo runs in the session: chosen once at start-up.
struct SessionPlan {
    SessionType session = SessionType::x11;
    // The Qt platform to force for Talqo's own windows; empty: Qt's choice.
    std::string qtPlatform;
    KeyInjection keys = KeyInjection::xtest;
    ClipboardAccess clipboard = ClipboardAccess::qt;
    HotKeyGrab hotkey = HotKeyGrab::x11;
    bool foreignGlobalShortcuts = false;
    // The RemoteDesktop portal's interface version, where keys go through it.
    unsigned remoteDesktopVersion = 0;
    // Why the keys are sent this way (or not at all), for the log.
    std::string reason;

    // "session: wayland; windows: xcb; insertion: wtype (…); clipboard: wl-copy; hotkey: …"
    std::string logLine() const;
};

namespace SessionPlans {

// A Wayland session is one with a compositor socket named, or one the login
// manager calls so.
SessionType detect(std::string_view waylandDisplay, std::string_view sessionType);

SessionPlan choose(const SessionFacts& facts);

} // namespace SessionPlans
} // namespace talqo
