"""The native zunk where it cannot draw, and beside a second X server: no display to open and a
screen of 8 bits a pixel each end every start with one line on standard error and status 1; the
command line is the program's alone, so Qt's options there (-platform, -display) change nothing.

usage: displays_test.py ZUNK
"""

import sys
import unittest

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


def main():
    need("Xvfb", "xdotool", "xrdb")
    DisplaysOnX.zunk = sys.argv[1]
    unittest.main(argv=sys.argv[:1], verbosity=2)


if __name__ == "__main__":
    main()
