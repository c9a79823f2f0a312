"""The play input scenario (tests/scenarios/play_input.py) for zunk.scr under Wine on Xvfb, from
the distributable folder so that the sounds lie beside the program.

usage: play_input_test.py ZUNK_SCR DESKTOP_PATTERN_EXE ICON_FOLDER SCREENSHOT_FOLDER
"""

import sys

from harness.session import need
from scenarios import play_input
from wine_session import WineSession


def main():
    need("Xvfb", "wine", "xdotool", "import", "convert")
    scr, pattern_exe, icons, shots = sys.argv[1:5]
    play_input.run(lambda width, height: WineSession(width, height, 96, program=scr,
                                                     desktop=pattern_exe),
                   icons, shots)


if __name__ == "__main__":
    main()
