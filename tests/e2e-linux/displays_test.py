"""The native zunk where it cannot draw, and beside a second X server: no display to open and a
screen of 8 bits a pixel each end every start with one line on standard error and status 1; the
command line is the program's alone, so Qt's options there (-platform, -display) change nothing.
On two monitors the play covers the one with the pointer, with that one's part of the desktop.

usage: displays_test.py ZUNK
"""

import subprocess
import sys
import unittest

from harness.critter_on_screen import dark_red
from harness.desktop import pattern
from harness.display import display_taken
from harness.session import need
from x_session import XSession

EIGHT_BITS = "zunk: the display has 8 bits a pixel, too few: 15 or more are needed"
STARTS = (["/s"], ["/c"], ["/p", "1234"], [])


def free_display():
    return next(f":{n}" for n in range(300, 400) if not display_taken(n))


class DisplaysOnX(unittest.TestCase):
    zunk = None

    @classmethod
    def setUpClass(cls):
        cls.session = XSession(cls.zunk, 1024, 768).__enter__()
        try:
            cls.eight_bits = XSession(cls.zunk, 800, 600, depth=8).__enter__()
        except BaseException:
            cls.session.__exit__(None, None, None)
            raise

    @classmethod
    def tearDownClass(cls):
        cls.eight_bits.__exit__(None, None, None)
        cls.session.__exit__(None, None, None)

    def tearDown(self):
        self.session.end_programs()

    def assert_refused(self, session, arguments, line, env=None):
        process = session.start(*arguments, env=env)
        self.assertEqual(process.wait(timeout=10), 1)
        self.assertEqual(session.log(process).splitlines(), [line])

    def test_a_display_that_cannot_be_opened_is_one_line_and_status_1(self):
        nowhere = free_display()
        unset = {name: value for name, value in self.session.env.items() if name != "DISPLAY"}
        cases = {
            "no display": (unset, "zunk: cannot open the display: neither DISPLAY nor "
                                  "WAYLAND_DISPLAY is set"),
            "no server": (dict(unset, DISPLAY=nowhere),
                          f"zunk: cannot open the display (DISPLAY={nowhere}, QT_QPA_PLATFORM=xcb)"),
            "no compositor": (dict(unset, QT_QPA_PLATFORM="wayland", WAYLAND_DISPLAY="zunk-none"),
                              "zunk: cannot open the display (WAYLAND_DISPLAY=zunk-none, "
                              "QT_QPA_PLATFORM=wayland)"),
        }
        for case, (env, line) in cases.items():
            for arguments in STARTS:
                with self.subTest(case, arguments=arguments):
                    self.assert_refused(self.session, arguments, line, env)

    def test_a_screen_of_8_bits_a_pixel_is_one_line_and_status_1(self):
        for arguments in STARTS:
            with self.subTest(arguments=arguments):
                self.assert_refused(self.eight_bits, arguments, EIGHT_BITS)

    def test_qt_takes_no_option_from_the_command_line(self):
        saver = self.session.start("/s", "-platform", "nonexistent")
        window = self.session.wait_window(saver)
        self.assertEqual(self.session.geometry(window), (0, 0, 1024, 768))
        self.session.keys("space")
        self.assertEqual(saver.wait(timeout=5), 0)
        # The other server would refuse the program: it must not be asked.
        dialog = self.session.start("/c", "-display", self.eight_bits.display)
        self.session.close(self.session.wait_window(dialog))
        self.assertEqual(dialog.wait(timeout=5), 0)
        self.assertEqual(self.session.log(dialog), "")


class TwoMonitorsOnX(unittest.TestCase):
    LEFT = 1000  # of unlike widths, so that the test desktop differs between their places

    def test_the_play_covers_the_monitor_with_the_pointer_with_that_ones_copy(self):
        with XSession(DisplaysOnX.zunk, 2048, 768) as session:
            for monitor in ("screen", "left", "right"):
                subprocess.run(["xrandr", "--delmonitor", monitor], env=session.env,
                               capture_output=True)
            for name, place in (("left", f"{self.LEFT}/260x768/200+0+0"),
                                ("right", f"{2048 - self.LEFT}/270x768/200+{self.LEFT}+0")):
                subprocess.run(["xrandr", "--setmonitor", name, place, "none"], env=session.env,
                               check=True)
            session.paint_desktop()
            session.move_pointer((1500, 400))
            saver = session.zunk("/s")
            window = session.wait_window(saver)
            self.assertEqual(session.geometry(window), (self.LEFT, 0, 2048 - self.LEFT, 768))
            shots = []
            session.wait_for(lambda: shots.append(session.screenshot()) or
                             dark_red(shots[-1]), 10, "no critter showed")
            spots = [(x, y) for x in range(0, 2048, 8) for y in range(0, 768, 8)]
            unchanged = {True: 0, False: 0}  # on the left monitor, on the right one
            for x, y in spots:
                unchanged[x < self.LEFT] += shots[-1].pixel(x, y) == pattern(x, y)
            self.assertEqual(unchanged[True], sum(x < self.LEFT for x, _ in spots),
                             "the other monitor changed")
            self.assertGreater(unchanged[False], 0.9 * sum(x >= self.LEFT for x, _ in spots),
                               "the play shows another part of the desktop")
            session.keys("space")
            self.assertEqual(saver.wait(timeout=5), 0)


def main():
    need("Xvfb", "xdotool", "xrdb", "xrandr", "convert", "display")
    DisplaysOnX.zunk = sys.argv[1]
    unittest.main(argv=sys.argv[:1], verbosity=2)


if __name__ == "__main__":
    main()
