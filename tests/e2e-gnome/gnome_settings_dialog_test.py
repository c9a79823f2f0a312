"""The settings dialog scenario (tests/scenarios/settings_dialog.py) for the native zunk on Qt's
Wayland platform under a headless GNOME Shell without the desktop portal, at the given dots per
inch (QT_FONT_DPI). The shell names no client's windows, so the dialog is found by its face on
the screenshots; it is closed by a click on the close box of its frame, which Qt draws, since
GNOME leaves a window's frame to the program.

Skipped, with one line, where GNOME Shell is not installed.

usage: gnome_settings_dialog_test.py ZUNK DPI SCREENSHOT_FOLDER
"""

import sys

from gnome_session import GnomeSession
from harness.gnome import available
from scenarios import settings_dialog


def main():
    return settings_dialog.run_on_desktop(available(), GnomeSession)


if __name__ == "__main__":
    sys.exit(main())
