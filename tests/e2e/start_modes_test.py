"""The start modes scenario (tests/scenarios/start_modes.py) for zunk.scr under Wine on Xvfb,
with no settings file.

usage: start_modes_test.py ZUNK_SCR
"""

import os
import sys

from harness.session import need
from scenarios import start_modes
from wine_session import WineSession


def main():
    need("Xvfb", "wine", "xdotool")
    scr = sys.argv[1]

    def open_session(width, height):
        session = WineSession(width, height, 96, program=scr)
        if os.path.exists(session.settings_path()):
            os.remove(session.settings_path())
        return session

    return start_modes.run(open_session)


if __name__ == "__main__":
    sys.exit(main())
