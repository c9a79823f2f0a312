"""The saver scenario (tests/scenarios/saver.py) for zunk.scr under Wine on Xvfb, over the
desktop desktop_pattern.exe paints.

usage: saver_test.py ZUNK_SCR DESKTOP_PATTERN_EXE WIDTHxHEIGHT@DPI SCREENSHOT_FOLDER [colony]
"""

import sys

from harness.session import need
from scenarios import saver
from wine_session import WineSession


def main():
    need("Xvfb", "wine", "xdotool", "import", "convert")
    scr, pattern_exe, size, shots = sys.argv[1:5]
    saver.run(lambda width, height, dpi: WineSession(width, height, dpi, program=scr,
                                                     desktop=pattern_exe),
              size, shots, colony=sys.argv[5:6] == ["colony"])


if __name__ == "__main__":
    main()
