#!/usr/bin/env python3
"""Holds a remote-desktop session with a keyboard for as long as it runs, so
that a headless compositor's seat has one; touches the marker file given once
the session has started and a key has gone through."""
import sys

from gi.repository import Gio, GLib

PORTAL = "org.freedesktop.portal.Desktop"
OBJECT = "/org/freedesktop/portal/desktop"
REMOTE = "org.freedesktop.portal.RemoteDesktop"

bus = Gio.bus_get_sync(Gio.BusType.SESSION)
loop = GLib.MainLoop()
sender = bus.get_unique_name()[1:].replace(".", "_")
state = {"count": 0, "session": None}


def request(method, signature, arguments, options, answered):
    state["count"] += 1
    token = "keyboard%d" % state["count"]
    path = "/org/freedesktop/portal/desktop/request/%s/%s" % (sender, token)

    def respond(_bus, _sender, _path, _interface, _signal, parameters):
        code, results = parameters.unpack()
        if code != 0:
            print("portal-keyboard: %s answered %d" % (method, code), file=sys.stderr)
            loop.quit()
            return
        answered(results)

    bus.signal_subscribe(PORTAL, "org.freedesktop.portal.Request", "Response", path, None, 0, respond)
    options["handle_token"] = GLib.Variant("s", token)
    bus.call_sync(PORTAL, OBJECT, REMOTE, method, GLib.Variant(signature, tuple(arguments) + (options,)),
                  None, 0, 10000, None)


def started(_results):
    # A key, as a user at a real desktop has pressed one: mutter gives new
    # windows the focus only once the seat has seen input.
    for pressed in (1, 0):
        bus.call_sync(PORTAL, OBJECT, REMOTE, "NotifyKeyboardKeycode",
                      GLib.Variant("(oa{sv}iu)", (state["session"], {}, 42, pressed)), None, 0, 10000, None)
    open(sys.argv[1], "w").close()


def selected(_results):
    request("Start", "(osa{sv})", [state["session"], ""], {}, started)


def created(results):
    state["session"] = results["session_handle"]
    request("SelectDevices", "(oa{sv})", [state["session"]], {"types": GLib.Variant("u", 1)}, selected)


request("CreateSession", "(a{sv})", [], {"session_handle_token": GLib.Variant("s", "keyboard")}, created)
loop.run()
sys.exit(1)
