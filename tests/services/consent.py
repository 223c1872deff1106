#!/usr/bin/env python3
"""Answers the desktop portal's remote-desktop consent dialog as a user would,
through the accessibility bus: share (tick "Allow remote interaction", press
Share) or cancel. Waits up to 30 s for the dialog; exit status 1 when none
came."""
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


def dialog():
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.name == "xdg-desktop-portal-gnome":
            button = find(app, "push button", "_Share")
            if button is not None:
                return app, button
    return None, None


def has(node, state):
    return node.getState().contains(state)


def main():
    answer = sys.argv[1]
    deadline = time.monotonic() + 30
    answered = False
    # A dialog still shown after the press (one pressed before it was ready)
    # is answered again; it is done once it has gone.
    while time.monotonic() < deadline:
        app, share = dialog()
        if app is None:
            if answered:
                return 0
            time.sleep(0.2)
            continue
        if answer == "share":
            box = find(app, "check box", "Allow remote interaction")
            if box is not None and not has(box, pyatspi.STATE_CHECKED):
                box.queryAction().doAction(0)
            if has(share, pyatspi.STATE_SENSITIVE):
                share.queryAction().doAction(0)
                answered = True
        else:
            find(app, "push button", "_Cancel").queryAction().doAction(0)
            answered = True
        time.sleep(0.5)
    print("consent: no dialog answered within 30 s", file=sys.stderr)
    return 1


sys.exit(main())
