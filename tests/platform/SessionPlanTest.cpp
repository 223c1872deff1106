#include "platform/SessionPlan.h"

#include <gtest/gtest.h>

using talqo::ClipboardAccess;
using talqo::HotKeyGrab;
using talqo::KeyInjection;
using talqo::SessionFacts;
using talqo::SessionType;
using talqo::SessionPlans::choose;

TEST(SessionPlanTest, AWaylandSessionIsOneWithACompositorSocketOrSoCalled)
{
    EXPECT_EQ(talqo::SessionPlans::detect("wayland-0", ""), SessionType::wayland);
    EXPECT_EQ(talqo::SessionPlans::detect("", "wayland"), SessionType::wayland);
    EXPECT_EQ(talqo::SessionPlans::detect("", "x11"), SessionType::x11);
    EXPECT_EQ(talqo::SessionPlans::detect("", ""), SessionType::x11);
}

TEST(SessionPlanTest, KeysGoThroughWtypeWhereItWorksElseThroughTheDesktopPortal)
{
    const SessionFacts sway { SessionType::wayland, true, true, true, true, true, 0 };
    struct Row {
        const char* label;
        SessionFacts facts;
        KeyInjection keys;
        ClipboardAccess clipboard;
        const char* reason;
    };
    const auto with = [&](auto change) {
        SessionFacts facts = sway;
        change(facts);
        return facts;
    };
    const Row rows[] = {
        { "sway", sway, KeyInjection::wtype, ClipboardAccess::wlClipboard, "the compositor offers a virtual keyboard" },
        { "GNOME", with([](SessionFacts& f) { f.virtualKeyboard = f.dataControl = false; }), KeyInjection::none,
            ClipboardAccess::qt,
            "the compositor offers no virtual keyboard (GNOME, KDE …): the text stays on the clipboard" },
        { "wtype missing", with([](SessionFacts& f) { f.wtype = false; }), KeyInjection::none,
            ClipboardAccess::wlClipboard, "wtype is not installed: the text stays on the clipboard" },
        { "wl-clipboard missing", with([](SessionFacts& f) { f.wlClipboard = false; }), KeyInjection::none,
            ClipboardAccess::qt, "wl-clipboard is not installed: the text stays on the clipboard" },
        { "no data control", with([](SessionFacts& f) { f.dataControl = false; }), KeyInjection::none,
            ClipboardAccess::qt,
            "the compositor does not let wl-copy set the clipboard: the text stays on the clipboard" },
        { "no XWayland", with([](SessionFacts& f) { f.xDisplay = false; }), KeyInjection::wtype,
            ClipboardAccess::wlClipboard, "the compositor offers a virtual keyboard" },
        { "wlroots with a portal too", with([](SessionFacts& f) { f.remoteDesktopPortal = 2; }), KeyInjection::wtype,
            ClipboardAccess::wlClipboard, "the compositor offers a virtual keyboard" },
        { "GNOME 43", with([](SessionFacts& f) {
             f.virtualKeyboard = f.dataControl = false;
             f.remoteDesktopPortal = 1;
         }),
            KeyInjection::portal, ClipboardAccess::qt,
            "the desktop portal offers RemoteDesktop version 1 with a keyboard" },
        { "KDE without XWayland", with([](SessionFacts& f) {
             f.virtualKeyboard = f.xDisplay = false;
             f.remoteDesktopPortal = 2;
         }),
            KeyInjection::portal, ClipboardAccess::wlClipboard,
            "the desktop portal offers RemoteDesktop version 2 with a keyboard" },
        { "portal but no wtype", with([](SessionFacts& f) {
             f.wtype = false;
             f.remoteDesktopPortal = 2;
         }),
            KeyInjection::portal, ClipboardAccess::wlClipboard,
            "the desktop portal offers RemoteDesktop version 2 with a keyboard" },
    };
    for (const Row& row : rows) {
        const talqo::SessionPlan plan = choose(row.facts);
        EXPECT_EQ(plan.keys, row.keys) << row.label;
        EXPECT_EQ(plan.clipboard, row.clipboard) << row.label;
        EXPECT_EQ(plan.reason, row.reason) << row.label;
        EXPECT_EQ(plan.qtPlatform, row.facts.xDisplay ? "xcb" : "wayland") << row.label;
    }
}

TEST(SessionPlanTest, AnX11SessionKeepsXTestAndQtsOwnPlatform)
{
    const talqo::SessionPlan plan = choose(SessionFacts { SessionType::x11, true, false, false, true, true, 2 });
    EXPECT_EQ(plan.logLine(),
        "session: x11; windows: default; insertion: XTest (X11 session); clipboard: Qt; hotkey: X11 grab");
}

TEST(SessionPlanTest, TheStartUpLineNamesThePortalAndWhy)
{
    const talqo::SessionPlan plan = choose(SessionFacts { SessionType::wayland, true, false, false, false, true, 1 });
    EXPECT_EQ(plan.logLine(),
        "session: wayland; windows: xcb; insertion: portal (the desktop portal offers RemoteDesktop version 1 with a "
        "keyboard); clipboard: Qt; hotkey: X11 grab (X windows only)");
}

TEST(SessionPlanTest, TheHotkeyGoesToTheDesktopWhereItsPortalBindsShortcuts)
{
    struct Row {
        const char* label;
        SessionFacts facts;
        HotKeyGrab hotkey;
        const char* logEnd;
    };
    const Row rows[] = {
        { "X11 with the portal too", { SessionType::x11, true, false, false, true, true, 2, 1 }, HotKeyGrab::x11,
            "; hotkey: X11 grab" },
        { "GNOME 43", { SessionType::wayland, true, false, false, false, true, 1, 0 }, HotKeyGrab::x11,
            "; hotkey: X11 grab (X windows only)" },
        { "KDE", { SessionType::wayland, true, false, false, false, true, 1, 1 }, HotKeyGrab::portal,
            "; hotkey: portal (GlobalShortcuts)" },
        { "sway", { SessionType::wayland, true, true, true, true, true, 0, 0 }, HotKeyGrab::x11,
            "; hotkey: X11 grab (X windows only)" },
        { "wlroots with the portal's shortcuts", { SessionType::wayland, false, true, true, true, true, 0, 1 },
            HotKeyGrab::portal, "; hotkey: portal (GlobalShortcuts)" },
        { "GNOME 43 with KDE's backend installed",
            { SessionType::wayland, true, false, false, false, true, 1, 0, true }, HotKeyGrab::x11,
            "; hotkey: X11 grab (X windows only; the portal's shortcuts are another desktop's)" },
    };
    for (const Row& row : rows) {
        const talqo::SessionPlan plan = choose(row.facts);
        EXPECT_EQ(plan.hotkey, row.hotkey) << row.label;
        const std::string line = plan.logLine();
        EXPECT_TRUE(line.ends_with(row.logEnd)) << row.label << ": " << line;
    }
}
