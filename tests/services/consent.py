#!/usr/bin/env python3
"""Answers the desktop portal's remote-desktop consent dialog as a user would:
share (on GNOME tick "Allow remote interaction" first) or cancel. GNOME's
dialog is pressed through the accessibility bus; Plasma's, once it has the
focus, with Enter or Escape on the seat's keyboard (TALQO_SEAT_KEYS, see
portal-keyboard.py): its portal has crashed when the accessibility bus pressed
a button. Waits for the dialog up to a limit that only bounds a hang (a busy
machine may take a minute to show it); exit status 1 when none came."""
import os
import subprocess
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


# Each desktop's dialog: its program, its buttons (or the keys answering it),
# the box to tick first, and how long after an answer a dialog still shown
# is answered again (GNOME's loses a press that came before it was ready,
# and its portal crashes on a second press while the dialog is closing,
# which a busy machine can make last a second or more).
DIALOGS = {
    "xdg-desktop-portal-gnome": {"share": "_Share", "cancel": "_Cancel", "tick": "Allow remote interaction",
                                 "keys": None, "again": 3},
    "xdg-desktop-portal-kde": {"share": "Share", "cancel": "Cancel", "tick": None,
                               "keys": {"share": "enter", "cancel": "esc"}, "again": 3},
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


def focused(app):
    try:
        return any(window is not None and has(window, pyatspi.STATE_ACTIVE) for window in app)
    except Exception:  # a window closing while it is read
        return False


def press_keys(chord):
    keyboard = os.path.join(os.path.dirname(os.path.abspath(__file__)), "portal-keyboard.py")
    subprocess.run([sys.executable, keyboard, "press", os.environ["TALQO_SEAT_KEYS"], chord], check=True)


def gone(within):
    end = time.monotonic() + within
    while time.monotonic() < end:
        if dialog()[0] is None:
            return True
        time.sleep(0.2)
    return False


LIMIT = 300


def main():
    answer = sys.argv[1]
    deadline = time.monotonic() + LIMIT
    while time.monotonic() < deadline:
        app, names, share = dialog()
        if app is None:
            time.sleep(0.2)
            continue
        if names["keys"]:
            if not focused(app):
                time.sleep(0.2)
                continue
            press_keys(names["keys"][answer])
        elif answer == "share":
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
    print("consent: no dialog answered within %d s" % LIMIT, file=sys.stderr)
    return 1


sys.exit(main())
