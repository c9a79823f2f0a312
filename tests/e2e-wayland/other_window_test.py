"""The other-window scenario (tests/scenarios/other_window.py) for the native zunk under headless
sway, on Qt's Wayland platform or, with "xwayland", as an X client of sway's XWayland, with GTK's
window on sway's Wayland as the other program's.

usage: other_window_test.py ZUNK [xwayland]
"""

import sys

from harness.session import need
from scenarios import other_window
from wayland_session import WaylandSession


def main():
    need("sway", "grim", "wtype", "swaymsg", "xdotool")
    zunk = sys.argv[1]
    xwayland = sys.argv[2:3] == ["xwayland"]
    other_window.run(lambda: WaylandSession(zunk, 1024, 768, xwayland=xwayland))


if __name__ == "__main__":
    main()
