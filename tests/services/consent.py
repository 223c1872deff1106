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


# Each desktop's dialog: its program, its buttons, the box to tick first.
DIALOGS = {
    "xdg-desktop-portal-gnome": {"share": "_Share", "cancel": "_Cancel", "tick": "Allow remote interaction"},
    "xdg-desktop-portal-kde": {"share": "Share", "cancel": "Cancel", "tick": None},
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
    answered = False
    # A dialog still shown a while after the press (one pressed before it was
    # ready) is answered again; it is done once it has gone. Not sooner:
    # Plasma's portal crashes when a dialog it is closing is pressed again.
    while time.monotonic() < deadline:
        app, names, share = dialog()
        if app is None:
            if answered:
                return 0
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
        answered = True
        if gone(3):
            return 0
    print("consent: no dialog answered within 30 s", file=sys.stderr)
    return 1


sys.exit(main())
