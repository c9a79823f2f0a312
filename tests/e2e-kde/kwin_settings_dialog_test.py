"""The settings dialog scenario (tests/scenarios/settings_dialog.py) for the native zunk on Qt's
Wayland platform under a headless KWin, at the given dots per inch (QT_FONT_DPI). KWin names no
client's windows, so the dialog is found by its face on the screenshots; it is closed by a click
on the close box of the frame KWin draws (Breeze).

Skipped, with one line, where KWin is not installed.

usage: kwin_settings_dialog_test.py ZUNK DPI SCREENSHOT_FOLDER
"""

import sys

from harness.kwin import available
from kwin_session import KWinSession
from scenarios import settings_dialog


def main():
    return settings_dialog.run_on_desktop(available(), KWinSession)


if __name__ == "__main__":
    sys.exit(main())
