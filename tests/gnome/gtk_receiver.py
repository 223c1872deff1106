#!/usr/bin/env python3
"""One GTK 3 text field: prints "ready" once it has the keyboard focus, then
"text:" and its whole text (one line) after every change."""
import gi

gi.require_version("Gtk", "3.0")
from gi.repository import Gtk  # noqa: E402

window = Gtk.Window(title="talqo_gtk_receiver")
field = Gtk.Entry()
window.add(field)


def focused(*_):
    print("ready", flush=True)
    return False


def changed(entry):
    print("text:" + entry.get_text(), flush=True)


field.connect("focus-in-event", focused)
field.connect("changed", changed)
window.connect("destroy", Gtk.main_quit)
window.show_all()
window.present()
Gtk.main()
