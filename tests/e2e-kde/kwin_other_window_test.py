"""The other-window scenario (tests/scenarios/other_window.py) for the native zunk under a headless
KWin, on Qt's Wayland platform or, with "xwayland", as an X client of KWin's XWayland, with GTK's
window on KWin's Wayland as the other program's.

Skipped, with one line, where KWin is not installed.

usage: kwin_other_window_test.py ZUNK [xwayland]
"""

import sys

from harness.kwin import available
from kwin_session import KWinSession
from scenarios import other_window


def main():
    missing = available()
    if missing:
        print(f"skipped: {missing}", file=sys.stderr)
        return 0
    zunk = sys.argv[1]
    xwayland = sys.argv[2:3] == ["xwayland"]
    other_window.run(lambda: KWinSession(zunk, 1024, 768, xwayland=xwayland))
    return 0


if __name__ == "__main__":
    sys.exit(main())
