#!/usr/bin/python3
"""Reads the windows of talqo_accessible_windows through AT-SPI as a screen
reader does and fails on every control a user cannot hear: a focusable
object that is shown but has no name. Also wants the overlay's text as a
status that is announced. Usage: accessible_names.py PROGRAM_NAME"""
import sys
import time

import pyatspi

FOCUSABLE = pyatspi.STATE_FOCUSABLE
SHOWING = pyatspi.STATE_SHOWING


def application(name):
    # A busy machine may take a while to register the program's objects.
    for _ in range(600):
        for app in pyatspi.Registry.getDesktop(0):
            if app is not None and app.name == name and app.childCount >= 6:
                return app
        time.sleep(0.1)
    return None


def walk(node, path, faults, statuses):
    try:
        role = node.getRoleName()
        states = node.getState()
        label = f"{path}/{role}"
        if states.contains(FOCUSABLE) and states.contains(SHOWING) and not node.name.strip():
            faults.append(f"{label}: focusable and shown, but has no name")
        if role == "status bar" and node.name:
            statuses.append(node.name)
        for index in range(node.childCount):
            child = node.getChildAtIndex(index)
            if child is not None:
                walk(child, f"{label}[{node.name or index}]", faults, statuses)
    except Exception as error:  # a window closing while it is read
        faults.append(f"{path}: unreadable ({error})")


def main():
    app = application(sys.argv[1])
    if app is None:
        print(f"{sys.argv[1]} never showed on the accessibility bus")
        return 1
    faults, statuses = [], []
    for index in range(app.childCount):
        window = app.getChildAtIndex(index)
        if window is not None:
            walk(window, window.name or str(index), faults, statuses)
    if "Matnga o'girilmoqda…" not in statuses:
        faults.append(f"the overlay's text is no status a screen reader announces (statuses: {statuses})")
    for fault in faults:
        print(fault)
    print(f"{app.childCount} windows read, {len(faults)} without a name")
    return 1 if faults else 0


sys.exit(main())
