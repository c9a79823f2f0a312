"""The play input scenario (tests/scenarios/play_input.py) for the native zunk on Xvfb, with the
sounds beside the program in the build tree; the sounds asked for are read from the program's
log of them.

usage: linux_play_input_test.py ZUNK ICON_FOLDER SCREENSHOT_FOLDER
"""

import sys

from harness.session import need
from scenarios import play_input
from x_session import XSession


def main():
    need("Xvfb", "xdotool", "xrdb", "import", "convert", "display")
    zunk, icons, shots = sys.argv[1:4]
    play_input.run(lambda width, height: XSession(zunk, width, height), icons, shots)


if __name__ == "__main__":
    main()
