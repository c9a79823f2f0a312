"""The settings dialog scenario (tests/scenarios/settings_dialog.py) for the native zunk on Qt's
Wayland platform under a headless compositor, at the given dots per inch (QT_FONT_DPI): its inner
area's size in twips, its captions, its keys, and a close from the compositor. Where the dialog
appears is the compositor's choice.

usage: wayland_settings_dialog_test.py ZUNK DPI SCREENSHOT_FOLDER
"""

import sys

from harness.session import need
from scenarios import settings_dialog
from wayland_session import WaylandSession


def main():
    need("sway", "grim", "wtype", "swaymsg", "convert")
    zunk, dpi, shots = sys.argv[1], int(sys.argv[2]), sys.argv[3]
    return settings_dialog.run(
        lambda width, height, dpi: WaylandSession(zunk, width, height, dpi=dpi), dpi, shots)


if __name__ == "__main__":
    sys.exit(main())
