"""The saver scenario (tests/scenarios/saver.py) for the native zunk under a headless compositor
whose desktop portal answers on the session bus: the play window shows the desktop the portal
copied, pixel for pixel, says nothing on standard error, and leaves no file of the portal's
behind; on two outputs it covers the one with the focus, with that one's copy. With "xwayland" zunk is an X client of the compositor's XWayland, whose X server sees
none of the screen but its clients' windows, so the copy comes through the portal there too.

One such test runs on the machine at a time: the portal's back end has its screenshot written to
one fixed file.

usage: wayland_portal_test.py ZUNK SCREENSHOT_FOLDER [xwayland]
"""

import os
import sys
import unittest

from harness.desktop import pattern
from harness.portal import SHOT_FILE
from harness.session import need
from scenarios import saver
from scenarios.saver import dark_red_pixels
from wayland_session import WaylandSession

WIDTH, HEIGHT = 1024, 768
SIZE = f"{WIDTH}x{HEIGHT}@96"
SECOND_BACKGROUND = (0x99, 0x33, 0x66)  # the harness's second output's


class SaverThroughThePortal(saver.Saver):
    def test_it_says_nothing_on_standard_error(self):
        self.assertEqual(WaylandSession.log(self.saver), "")

    def test_the_portals_file_is_gone_once_the_copy_is_taken(self):
        self.assertFalse(os.path.exists(SHOT_FILE), f"{SHOT_FILE} is left behind")


class SaverOnTwoOutputs(unittest.TestCase):
    """Its own session, once the scenario's has ended: one portal runs at a time."""
    open_session = shots = shot_name = None

    def test_it_covers_the_focused_output_with_that_ones_copy_and_a_key_ends_it(self):
        with self.open_session() as session:
            session.show_desktop()
            second = session.compositor.add_output()
            # An X client on a Wayland desktop has the compositor's display in its environment.
            env = dict(session.x_client_env(), WAYLAND_DISPLAY=session.env["WAYLAND_DISPLAY"]) \
                if session.xwayland else None
            saver = session.start("/s", env=env)
            shots = []
            session.wait_for(lambda: shots.append(session.compositor.screenshot(second)) or
                             dark_red_pixels(shots[-1]), 15, "no critter on the focused output")
            shots[-1].save(os.path.join(self.shots, self.shot_name))
            self.assertGreater(share(shots[-1], lambda x, y, pixel: pixel == SECOND_BACKGROUND),
                               0.9, "the play shows another output's copy")
            self.assertGreater(share(session.compositor.screenshot(),
                                     lambda x, y, pixel: pixel == pattern(x, y)),
                               0.9, "the first output changed")
            session.keys("a")
            session.wait_for(lambda: saver.poll() is not None, 10, "a key did not end it")
            self.assertEqual(saver.returncode, 0, session.log(saver))


def share(screen, holds):
    """The share of a grid of the screen's pixels for which holds(x, y, pixel) is true."""
    spots = [(x, y) for y in range(0, screen.height, 8) for x in range(0, screen.width, 8)]
    return sum(holds(x, y, screen.pixel(x, y)) for x, y in spots) / len(spots)


def main():
    need("sway", "grim", "wtype", "swaymsg", "swaybg", "dbus-daemon", "gdbus", "pipewire",
         "convert")
    zunk, shots = sys.argv[1:3]
    xwayland = "xwayland" in sys.argv[3:]
    if xwayland:
        need("Xwayland")
    suffix = "-xwayland" if xwayland else "-wayland"

    def open_session(width, height, dpi=96):
        return WaylandSession(zunk, width, height, bus="portal", xwayland=xwayland)

    SaverOnTwoOutputs.open_session = staticmethod(lambda: open_session(WIDTH, HEIGHT))
    SaverOnTwoOutputs.shots = shots
    SaverOnTwoOutputs.shot_name = f"saver-two-outputs{suffix}.png"
    saver.run(open_session, SIZE, shots, colony=False, shot_suffix=suffix,
              case=SaverThroughThePortal, more=["SaverOnTwoOutputs"])


if __name__ == "__main__":
    main()
