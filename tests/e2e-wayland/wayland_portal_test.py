"""The saver scenario (tests/scenarios/saver.py) for the native zunk under a headless compositor
whose desktop portal answers on the session bus: the play window shows the desktop the portal
copied, pixel for pixel, says nothing on standard error, and leaves no file of the portal's
behind. With "xwayland" zunk is an X client of the compositor's XWayland, whose X server sees
none of the screen but its clients' windows, so the copy comes through the portal there too.

One such test runs on the machine at a time: the portal's back end has its screenshot written to
one fixed file.

usage: wayland_portal_test.py ZUNK SCREENSHOT_FOLDER [xwayland]
"""

import os
import sys

from harness.portal import SHOT_FILE
from harness.session import need
from scenarios import saver
from wayland_session import WaylandSession

SIZE = "1024x768@96"


class SaverThroughThePortal(saver.Saver):
    def test_it_says_nothing_on_standard_error(self):
        self.assertEqual(WaylandSession.log(self.saver), "")

    def test_the_portals_file_is_gone_once_the_copy_is_taken(self):
        self.assertFalse(os.path.exists(SHOT_FILE), f"{SHOT_FILE} is left behind")


def main():
    need("sway", "grim", "wtype", "swaymsg", "swaybg", "dbus-daemon", "gdbus", "pipewire",
         "convert")
    zunk, shots = sys.argv[1:3]
    xwayland = "xwayland" in sys.argv[3:]
    if xwayland:
        need("Xwayland")
    saver.run(lambda width, height, dpi: WaylandSession(zunk, width, height, bus="portal",
                                                        xwayland=xwayland),
              SIZE, shots, colony=False, shot_suffix="-xwayland" if xwayland else "-wayland",
              case=SaverThroughThePortal)


if __name__ == "__main__":
    main()
