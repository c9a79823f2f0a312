"""A window of another program that wants the keyboard: a GTK window that prints "shown" once it
is mapped, "active" once the desktop made it the active window, and the name of every key it is
given, a line each, on standard output. Run by the
system's Python, whose GObject bindings come with the desktop; GTK picks Wayland or X11 from the
environment.

usage: key_logger.py [TITLE]"""

import sys

import gi

gi.require_version("Gdk", "3.0")
gi.require_version("Gtk", "3.0")
from gi.repository import Gdk, Gtk  # noqa: E402


def main():
    window = Gtk.Window(title=sys.argv[1] if len(sys.argv) > 1 else "key logger")
    window.set_default_size(320, 200)
    window.connect("destroy", Gtk.main_quit)
    window.connect("map-event", lambda *_: print("shown", flush=True))
    window.connect("window-state-event", lambda _, event: event.new_window_state &
                   Gdk.WindowState.FOCUSED and print("active", flush=True))
    window.connect("key-press-event",
                   lambda _, event: print(Gdk.keyval_name(event.keyval), flush=True))
    window.show_all()
    window.present()
    Gtk.main()


if __name__ == "__main__":
    main()
