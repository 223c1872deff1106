#!/usr/bin/env python3
"""The seat's keyboard of a headless desktop, through its remote-desktop portal.

  portal-keyboard.py hold MARKER [--keys SOCKET]
      holds a remote-desktop session with a keyboard for as long as it runs,
      so that a headless compositor's seat has one; touches MARKER once the
      session has started and a key has gone through. With --keys it presses
      the key chords asked for on SOCKET.
  portal-keyboard.py press SOCKET CHORD
      asks the holder listening on SOCKET to press CHORD (ctrl+alt+space,
      shift+f5, ...) and release it; returns once the compositor has both.
"""
import argparse
import os
import socket
import sys

from gi.repository import Gio, GLib

PORTAL = "org.freedesktop.portal.Desktop"
OBJECT = "/org/freedesktop/portal/desktop"
REMOTE = "org.freedesktop.portal.RemoteDesktop"
# A portal call's answer may take long on a loaded machine: the limit only bounds a hang.
CALL_LIMIT_MS = 120000

# Linux input event codes of the keys a chord may name.
KEYS = {"esc": 1, "minus": 12, "equal": 13, "backspace": 14, "tab": 15, "enter": 28, "ctrl": 29, "shift": 42,
        "alt": 56, "space": 57, "super": 125, "meta": 125, "insert": 110, "delete": 111, "home": 102, "end": 107}
KEYS.update({letter: code for row, first in (("qwertyuiop", 16), ("asdfghjkl", 30), ("zxcvbnm", 44))
             for code, letter in enumerate(row, first)})
KEYS.update({str((n + 1) % 10): 2 + n for n in range(10)})
KEYS.update({"f%d" % (n + 1): code for n, code in enumerate((59, 60, 61, 62, 63, 64, 65, 66, 67, 68, 87, 88))})


def chord_codes(chord):
    names = chord.lower().split("+")
    unknown = [name for name in names if name not in KEYS]
    if unknown or not chord:
        raise ValueError("unknown key %r in %r" % ((unknown or [""])[0], chord))
    return [KEYS[name] for name in names]


class Keyboard:
    def __init__(self, marker, keys):
        self.bus = Gio.bus_get_sync(Gio.BusType.SESSION)
        self.loop = GLib.MainLoop()
        self.sender = self.bus.get_unique_name()[1:].replace(".", "_")
        self.marker = marker
        self.keys = keys
        self.count = 0
        self.attempts = 0
        self.session = None

    def run(self):
        self.begin()
        self.loop.run()
        return 1

    def begin(self):
        self.attempts += 1
        self.request("CreateSession", "(a{sv})", [],
                     {"session_handle_token": GLib.Variant("s", "keyboard%d" % self.attempts)}, self.created)
        return False

    def request(self, method, signature, arguments, options, answered):
        self.count += 1
        token = "keyboard%d" % self.count
        path = "/org/freedesktop/portal/desktop/request/%s/%s" % (self.sender, token)

        def respond(_bus, _sender, _path, _interface, _signal, parameters):
            code, results = parameters.unpack()
            if code != 0:
                print("portal-keyboard: %s answered %d" % (method, code), file=sys.stderr)
                # Plasma's portal fails a Start that comes before it has
                # learnt the compositor's screens: a fresh session, later.
                if code == 2 and self.attempts < 20:
                    GLib.timeout_add(250, self.begin)
                else:
                    self.loop.quit()
                return
            answered(results)

        self.bus.signal_subscribe(PORTAL, "org.freedesktop.portal.Request", "Response", path, None, 0, respond)
        options["handle_token"] = GLib.Variant("s", token)
        self.bus.call_sync(PORTAL, OBJECT, REMOTE, method, GLib.Variant(signature, tuple(arguments) + (options,)),
                           None, 0, CALL_LIMIT_MS, None)

    def key(self, code, pressed):
        self.bus.call_sync(PORTAL, OBJECT, REMOTE, "NotifyKeyboardKeycode",
                           GLib.Variant("(oa{sv}iu)", (self.session, {}, code, pressed)), None, 0, CALL_LIMIT_MS, None)

    def press(self, codes):
        for code in codes:
            self.key(code, 1)
        for code in reversed(codes):
            self.key(code, 0)

    def created(self, results):
        self.session = results["session_handle"]
        self.request("SelectDevices", "(oa{sv})", [self.session], {"types": GLib.Variant("u", 1)}, self.selected)

    def selected(self, _results):
        self.request("Start", "(osa{sv})", [self.session, ""], {}, self.started)

    def started(self, _results):
        # A key, as a user at a real desktop has pressed one: mutter gives new
        # windows the focus only once the seat has seen input.
        self.press([KEYS["shift"]])
        if self.keys:
            self.listen()
        open(self.marker, "w").close()

    def listen(self):
        server = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        if os.path.exists(self.keys):
            os.unlink(self.keys)
        server.bind(self.keys)
        server.listen(4)
        self.server = server
        GLib.io_add_watch(server.fileno(), GLib.IO_IN, self.accept)

    def accept(self, _fd, _condition):
        client, _ = self.server.accept()
        with client:
            chord = client.makefile().readline().strip()
            try:
                self.press(chord_codes(chord))
                client.sendall(b"ok\n")
            except (ValueError, GLib.Error) as error:
                client.sendall(("error: %s\n" % error).encode())
        return True


def press(path, chord):
    chord_codes(chord)
    with socket.socket(socket.AF_UNIX, socket.SOCK_STREAM) as client:
        client.connect(path)
        client.sendall((chord + "\n").encode())
        answer = client.makefile().readline().strip()
    if answer != "ok":
        print("portal-keyboard: %s" % (answer or "no answer"), file=sys.stderr)
        return 1
    return 0


def main():
    parser = argparse.ArgumentParser()
    verbs = parser.add_subparsers(dest="verb", required=True)
    hold = verbs.add_parser("hold")
    hold.add_argument("marker")
    hold.add_argument("--keys")
    pressing = verbs.add_parser("press")
    pressing.add_argument("socket")
    pressing.add_argument("chord")
    arguments = parser.parse_args()
    if arguments.verb == "press":
        try:
            return press(arguments.socket, arguments.chord)
        except (ValueError, OSError) as error:
            print("portal-keyboard: %s" % error, file=sys.stderr)
            return 1
    return Keyboard(arguments.marker, arguments.keys).run()


sys.exit(main())
