#!/usr/bin/env python3
"""Waits until the named application has the keyboard focus in one of its
windows, as the accessibility bus tells; exit status 1 when it has not
within 30 s."""
import sys
import time

import pyatspi


def active(name):
    for app in pyatspi.Registry.getDesktop(0):
        try:
            if app is None or app.name != name:
                continue
            for window in app:
                if window is not None and window.getState().contains(pyatspi.STATE_ACTIVE):
                    return True
        except Exception:  # a window closing while it is read
            pass
    return False


def main():
    deadline = time.monotonic() + 30
    while time.monotonic() < deadline:
        if active(sys.argv[1]):
            return 0
        time.sleep(0.2)
    print("active_window: %s has no focused window after 30 s" % sys.argv[1], file=sys.stderr)
    return 1


sys.exit(main())
