#include "platform/linux/LinuxSession.h"

#include "platform/Environment.h"
#include "platform/linux/portal/PortalBackends.h"
#include "platform/linux/portal/PortalProbe.h"
#include "platform/linux/wayland/ToolRun.h"
#include "platform/linux/wayland/WaylandGlobals.h"

namespace talqo::LinuxSession {
namespace {

using namespace std::chrono_literals;

} // namespace

SessionFacts facts()
{
    SessionFacts found;
    found.session = SessionPlans::detect(Environment::value("WAYLAND_DISPLAY"), Environment::value("XDG_SESSION_TYPE"));
    found.xDisplay = !Environment::value("DISPLAY").empty();
    if (found.session != SessionType::wayland)
        return found;
    if (const auto globals = WaylandGlobals::list(1000ms)) {
        found.virtualKeyboard = globals->count("zwp_virtual_keyboard_manager_v1") > 0;
        found.dataControl
            = globals->count("zwlr_data_control_manager_v1") > 0 || globals->count("ext_data_control_manager_v1") > 0;
    }
    found.wtype = ToolRun::isInstalled("wtype");
    found.wlClipboard = ToolRun::isInstalled("wl-copy") && ToolRun::isInstalled("wl-paste");
    return found;
}

void askPortal(SessionFacts& found)
{
    if (found.session != SessionType::wayland)
        return;
    // wtype needs no consent, so RemoteDesktop matters only without it.
    const PortalProbe::Offer offer = PortalProbe::ask(!found.virtualKeyboard, 3000ms);
    found.remoteDesktopPortal = offer.remoteDesktopKeyboard;
    if (offer.globalShortcuts == 0)
        return;
    if (PortalBackends::desktopImplements(PortalBackends::folder(), Environment::value("XDG_CURRENT_DESKTOP"),
            "org.freedesktop.impl.portal.GlobalShortcuts"))
        found.globalShortcutsPortal = offer.globalShortcuts;
    else
        found.foreignGlobalShortcuts = true;
}

} // namespace talqo::LinuxSession
