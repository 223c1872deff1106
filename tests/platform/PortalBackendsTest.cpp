#include "platform/linux/portal/PortalBackends.h"

#include "TempDir.h"

#include <gtest/gtest.h>

#include <fstream>

namespace PortalBackends = talqo::PortalBackends;

namespace {

constexpr char kShortcuts[] = "org.freedesktop.impl.portal.GlobalShortcuts";

void write(const std::filesystem::path& file, const std::string& text)
{
    std::ofstream(file) << text;
}

} // namespace

// The backends as Debian 12 installs them, GNOME's and KDE's side by side.
TEST(PortalBackendsTest, OnlyTheSessionsOwnDesktopsBackendCounts)
{
    const talqo::test::TempDir folder;
    write(folder.path() / "gnome.portal",
        "[portal]\nDBusName=org.freedesktop.impl.portal.desktop.gnome\n"
        "Interfaces=org.freedesktop.impl.portal.RemoteDesktop;org.freedesktop.impl.portal.ScreenCast;\nUseIn=gnome\n");
    write(folder.path() / "kde.portal",
        "[portal]\r\nDBusName=org.freedesktop.impl.portal.desktop.kde\r\n"
        "Interfaces=org.freedesktop.impl.portal.RemoteDesktop;org.freedesktop.impl.portal.GlobalShortcuts\r\n"
        "UseIn=KDE\r\n");
    write(folder.path() / "hyprland.portal", "[portal]\nInterfaces=org.freedesktop.impl.portal.GlobalShortcuts;\n");
    write(
        folder.path() / "notes.txt", "[portal]\nInterfaces=org.freedesktop.impl.portal.GlobalShortcuts\nUseIn=sway\n");
    const struct {
        const char* desktops;
        bool implements;
    } rows[] = {
        { "GNOME", false },
        { "ubuntu:GNOME", false },
        { "KDE", true },
        { "kde", true },
        { "X-Cinnamon:KDE", true },
        { "sway", false },
        { "", false },
    };
    for (const auto& row : rows)
        EXPECT_EQ(PortalBackends::desktopImplements(folder.path(), row.desktops, kShortcuts), row.implements)
            << row.desktops;
    EXPECT_TRUE(PortalBackends::desktopImplements(folder.path(), "GNOME", "org.freedesktop.impl.portal.RemoteDesktop"));
}

TEST(PortalBackendsTest, AMissingFolderHasNoBackend)
{
    EXPECT_FALSE(PortalBackends::desktopImplements("/nonexistent/portals", "KDE", kShortcuts));
}
