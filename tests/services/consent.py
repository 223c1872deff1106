#!/usr/bin/env python3
"""Answers the desktop portal's remote-desktop consent dialog as a user would,
through the accessibility bus: share (on GNOME tick "Allow remote interaction"
first, then press Share) or cancel. Waits up to 30 s for the dialog; exit
status 1 when none came."""
import sys
import time

import pyatspi


def find(node, role, name):
    try:
        if node.getRoleName() == role and node.name.startswith(name):
            return node
        for child in node:
            if child is not None:
                found = find(child, role, name)
                if found is not None:
                    return found
    except Exception:  # a window closing while it is read
        pass
    return None


# Each desktop's dialog: its program, its buttons, the box to tick first, and
# how long after a press a dialog still shown is answered again. GNOME's
# loses a press that came before it was ready; Plasma's portal has crashed
# on a press that came while its dialog was closing, so it is pressed once.
DIALOGS = {
    "xdg-desktop-portal-gnome": {"share": "_Share", "cancel": "_Cancel", "tick": "Allow remote interaction",
                                 "again": 0.5},
    "xdg-desktop-portal-kde": {"share": "Share", "cancel": "Cancel", "tick": None, "again": 30},
}


def dialog():
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.name in DIALOGS:
            names = DIALOGS[app.name]
            button = find(app, "push button", names["share"])
            if button is not None:
                return app, names, button
    return None, None, None


def has(node, state):
    return node.getState().contains(state)


def gone(within):
    end = time.monotonic() + within
    while time.monotonic() < end:
        if dialog()[0] is None:
            return True
        time.sleep(0.2)
    return False


def main():
    answer = sys.argv[1]
    deadline = time.monotonic() + 30
    while time.monotonic() < deadline:
        app, names, share = dialog()
        if app is None:
            time.sleep(0.2)
            continue
        if answer == "share":
            box = find(app, "check box", names["tick"]) if names["tick"] else None
            if box is not None and not has(box, pyatspi.STATE_CHECKED):
                box.queryAction().doAction(0)
            if not has(share, pyatspi.STATE_SENSITIVE):
                time.sleep(0.2)
                continue
            share.queryAction().doAction(0)
        else:
            find(app, "push button", names["cancel"]).queryAction().doAction(0)
        # Done once the dialog has gone.
        if gone(min(names["again"], deadline - time.monotonic())):
            return 0
    print("consent: no dialog answered within 30 s", file=sys.stderr)
    return 1


sys.exit(main())
