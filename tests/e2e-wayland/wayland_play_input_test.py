"""The play input scenario (tests/scenarios/play_input.py) for the native zunk on Qt's Wayland
platform under a headless compositor, pressed by the harness's virtual pointer, on the pink play
surface (no desktop portal: the test needs no copy of the desktop), with the sounds beside the
program in the build tree; the sounds asked for are read from the program's log of them.

usage: wayland_play_input_test.py ZUNK ICON_FOLDER SCREENSHOT_FOLDER
"""

import sys

from harness.session import need
from scenarios import play_input
from wayland_session import WaylandSession


def main():
    need("sway", "grim", "wtype", "swaymsg", "dbus-daemon", "gdbus")
    zunk, icons, shots = sys.argv[1:4]

    def open_session(width, height):
        session = WaylandSession(zunk, width, height)
        session.env["QT_LOGGING_RULES"] = "zunk.sound.debug=true"
        return session

    play_input.run(open_session, icons, shots)


if __name__ == "__main__":
    main()
