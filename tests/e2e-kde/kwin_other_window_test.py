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

if __name__ == "__main__":
    sys.exit(other_window.run_on_desktop(available(), KWinSession, sys.argv))
