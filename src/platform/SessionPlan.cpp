#include "platform/SessionPlan.h"

namespace talqo {
namespace {

std::string_view keysName(KeyInjection keys)
{
    switch (keys) {
    case KeyInjection::wtype:
        return "wtype";
    case KeyInjection::portal:
        return "portal";
    case KeyInjection::none:
        return "none";
    case KeyInjection::xtest:
        break;
    }
    return "XTest";
}

// Both tools or neither: wtype's paste chord would paste a stale clipboard
// where Talqo's text could not be put there first.
std::string missingWaylandPath(const SessionFacts& facts)
{
    if (!facts.virtualKeyboard)
        return "the compositor offers no virtual keyboard (GNOME, KDE …): the text stays on the clipboard";
    if (!facts.wtype)
        return "wtype is not installed: the text stays on the clipboard";
    if (!facts.wlClipboard)
        return "wl-clipboard is not installed: the text stays on the clipboard";
    if (!facts.dataControl)
        return "the compositor does not let wl-copy set the clipboard: the text stays on the clipboard";
    return {};
}

} // namespace

std::string SessionPlan::logLine() const
{
    std::string line = std::string("session: ") + (session == SessionType::wayland ? "wayland" : "x11");
    line += "; windows: " + (qtPlatform.empty() ? std::string("default") : qtPlatform);
    line += "; insertion: " + std::string(keysName(keys)) + " (" + reason + ")";
    line += std::string("; clipboard: ") + (clipboard == ClipboardAccess::wlClipboard ? "wl-copy" : "Qt");
    if (hotkey == HotKeyGrab::portal)
        line += "; hotkey: portal (GlobalShortcuts)";
    else if (session == SessionType::x11)
        line += "; hotkey: X11 grab";
    else if (foreignGlobalShortcuts)
        line += "; hotkey: X11 grab (X windows only; the portal's shortcuts are another desktop's)";
    else
        line += "; hotkey: X11 grab (X windows only)";
    return line;
}

namespace SessionPlans {

SessionType detect(std::string_view waylandDisplay, std::string_view sessionType)
{
    return !waylandDisplay.empty() || sessionType == "wayland" ? SessionType::wayland : SessionType::x11;
}

SessionPlan choose(const SessionFacts& facts)
{
    SessionPlan plan;
    if (facts.session == SessionType::x11) {
        plan.reason = "X11 session";
        return plan;
    }

    plan.session = SessionType::wayland;
    // On XWayland the overlay can place itself and the tray works; without
    // an X server Talqo's windows still open natively.
    plan.qtPlatform = facts.xDisplay ? "xcb" : "wayland";
    const std::string missing = missingWaylandPath(facts);
    if (missing.empty()) {
        plan.keys = KeyInjection::wtype;
        plan.reason = "the compositor offers a virtual keyboard";
    } else if (facts.remoteDesktopPortal > 0) {
        // The keys need the user's consent, asked by the desktop.
        plan.keys = KeyInjection::portal;
        plan.remoteDesktopVersion = facts.remoteDesktopPortal;
        plan.reason = "the desktop portal offers RemoteDesktop version " + std::to_string(facts.remoteDesktopPortal)
            + " with a keyboard";
    } else {
        plan.keys = KeyInjection::none;
        plan.reason = missing;
    }
    // The compositor mirrors the X clipboard, so XWayland serves where
    // wl-copy could only reach the clipboard by briefly taking focus.
    const bool wlCopyWorks = facts.wlClipboard && (facts.dataControl || !facts.xDisplay);
    plan.clipboard = wlCopyWorks ? ClipboardAccess::wlClipboard : ClipboardAccess::qt;
    // The desktop sees every window's keys; an X grab sees only X windows'.
    plan.hotkey = facts.globalShortcutsPortal > 0 ? HotKeyGrab::portal : HotKeyGrab::x11;
    plan.foreignGlobalShortcuts = facts.foreignGlobalShortcuts;
    return plan;
}

} // namespace SessionPlans
} // namespace talqo
