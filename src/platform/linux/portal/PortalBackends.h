#pragma once

#include <filesystem>
#include <string_view>

// Which desktop's backend serves a portal interface. xdg-desktop-portal
// before 1.18 falls back to any installed backend, so on GNOME 43 with KDE's
// backend installed it offers KDE's global shortcuts, which cannot see keys
// under mutter: an offer is trusted only from the session's own desktop.
namespace talqo::PortalBackends {

// Where the backends' .portal files are: XDG_DESKTOP_PORTAL_DIR, as the
// portal reads it, else the system's folder.
std::filesystem::path folder();

// Whether a backend of folder made for one of desktops (XDG_CURRENT_DESKTOP:
// names joined with ':') implements interface ("org.freedesktop.impl.portal.…").
bool desktopImplements(const std::filesystem::path& folder, std::string_view desktops, std::string_view interface);

} // namespace talqo::PortalBackends
