"""The saver scenario (tests/scenarios/saver.py) for the native zunk on Xvfb with no window
manager, over a painted root window. With "unshared" the program may not share memory with the
X server (QT_X11_NO_MITSHM), so the picture box draws through Qt; with "no-mit-shm" the X server
has no MIT-SHM at all, which the program must find out for itself.

usage: linux_saver_test.py ZUNK WIDTHxHEIGHT@DPI SCREENSHOT_FOLDER [colony] [unshared | no-mit-shm]
"""

import sys

from harness.session import need
from scenarios import saver
from x_session import XSession


def main():
    need("Xvfb", "xdotool", "xrdb", "import", "convert", "display")
    zunk, size, shots = sys.argv[1:4]
    options = sys.argv[4:]
    xvfb_arguments = ("-extension", "MIT-SHM") if "no-mit-shm" in options else ()

    def open_session(width, height, dpi):
        session = XSession(zunk, width, height, dpi, xvfb_arguments=xvfb_arguments)
        if "unshared" in options:
            session.env["QT_X11_NO_MITSHM"] = "1"
        return session

    saver.run(open_session, size, shots, colony="colony" in options,
              shot_suffix="-no-mit-shm" if xvfb_arguments else "")


if __name__ == "__main__":
    main()
