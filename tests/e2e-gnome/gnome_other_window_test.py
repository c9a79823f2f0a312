"""The other-window scenario (tests/scenarios/other_window.py) for the native zunk under a
headless GNOME Shell, on Qt's Wayland platform or, with "xwayland", as an X client of the shell's
XWayland, with GTK's window on the shell's Wayland as the other program's.

Skipped, with one line, where GNOME Shell is not installed.

usage: gnome_other_window_test.py ZUNK [xwayland]
"""

import sys

from harness.gnome import available
from gnome_session import GnomeSession
from scenarios import other_window

if __name__ == "__main__":
    sys.exit(other_window.run_on_desktop(available(), GnomeSession, sys.argv))
