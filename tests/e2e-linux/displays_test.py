"""The native zunk beside a second X server: the command line is the program's alone, so Qt's
options there (-platform, -display) change nothing.

usage: displays_test.py ZUNK
"""

import sys
import unittest

from wine_session import need
from x_session import XSession


class DisplaysOnX(unittest.TestCase):
    zunk = None

    @classmethod
    def setUpClass(cls):
        cls.session = XSession(cls.zunk, 1024, 768).__enter__()
        try:
            cls.other = XSession(cls.zunk, 800, 600).__enter__()
        except BaseException:
            cls.session.__exit__(None, None, None)
            raise

    @classmethod
    def tearDownClass(cls):
        cls.other.__exit__(None, None, None)
        cls.session.__exit__(None, None, None)

    def tearDown(self):
        self.session.end_programs()

    def test_qt_takes_no_option_from_the_command_line(self):
        saver = self.session.start("/s", "-platform", "nonexistent")
        window = self.session.wait_window(saver)
        self.assertEqual(self.session.geometry(window), (0, 0, 1024, 768))
        self.session.keys("space")
        self.assertEqual(saver.wait(timeout=5), 0)
        dialog = self.session.start("/c", "-display", self.other.display)
        self.session.close(self.session.wait_window(dialog))
        self.assertEqual(dialog.wait(timeout=5), 0)


def main():
    need("Xvfb", "xdotool", "xrdb")
    DisplaysOnX.zunk = sys.argv[1]
    unittest.main(argv=sys.argv[:1], verbosity=2)


if __name__ == "__main__":
    main()
