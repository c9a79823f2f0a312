"""The other-window scenario (tests/scenarios/other_window.py) for the native zunk under a
headless GNOME Shell, on Qt's Wayland platform or, with "xwayland", as an X client of the shell's
XWayland, with GTK's window on the shell's Wayland as the other program's.

Skipped, with one line, where GNOME Shell is not installed.

usage: gnome_other_window_test.py ZUNK [xwayland]
"""

import sys

from gnome_session import GnomeSession
from harness.gnome import available
from scenarios import other_window


def main():
    missing = available()
    if missing:
        print(f"skipped: {missing}", file=sys.stderr)
        return 0
    zunk = sys.argv[1]
    xwayland = sys.argv[2:3] == ["xwayland"]
    other_window.run(lambda: GnomeSession(zunk, 1024, 768, xwayland=xwayland))
    return 0


if __name__ == "__main__":
    sys.exit(main())
