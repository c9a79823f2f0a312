"""The native zunk at dots per inch no real screen has, from QT_FONT_DPI or the X server's Xft.dpi:
the settings dialog opens at the size of the nearest in 48 to 480, the starts that end at once
still end well, and the error report at the top of the range fits on the screen. Without a font
that can be used (no font at all) the dialog opens all the same.

usage: dpi_range_test.py ZUNK SCREENSHOT_FOLDER
"""

import os
import sys
import unittest

from harness.dialog_layout import DialogLayout
from harness.session import need
from x_session import XSession

# A screen of 8 by 4.5 inches at the top of the range, where the dialog, placed in twips, lies
# within the screen.
WIDTH, HEIGHT = 3840, 2160
# (where the setting comes from, its value, the dots per inch the program takes)
CASES = [("QT_FONT_DPI", 2, 48), ("QT_FONT_DPI", 10000, 480), ("QT_FONT_DPI", 144, 144),
         ("Xft.dpi", 1, 48), ("Xft.dpi", 47, 48), ("Xft.dpi", 20000, 480)]


def dialog_box(dpi):
    return DialogLayout(dpi).inner()


class DpiRangeOnX(unittest.TestCase):
    zunk = shots = None

    @classmethod
    def setUpClass(cls):
        cls.session = XSession(cls.zunk, WIDTH, HEIGHT).__enter__()

    @classmethod
    def tearDownClass(cls):
        cls.session.__exit__(None, None, None)

    def tearDown(self):
        self.session.end_programs()
        self.session.set_xft_dpi(96)

    def environment(self, setting, value):
        if setting == "Xft.dpi":
            self.session.set_xft_dpi(value)
            return self.session.env
        return dict(self.session.env, QT_FONT_DPI=str(value))

    def open_dialog(self, env):
        dialog = self.session.start("/c", env=env)
        return dialog, self.session.wait_window(dialog)

    def close_dialog(self, dialog, window):
        self.session.close(window)
        self.assertEqual(dialog.wait(timeout=10), 0)

    def test_the_dialog_opens_at_the_nearest_dots_per_inch_in_range(self):
        for setting, value, dpi in CASES:
            # A copy that a failed case left running would end the next at once.
            self.session.end_programs()
            with self.subTest(setting=setting, value=value):
                env = self.environment(setting, value)
                self.assertEqual(self.session.start("/p", "1234", env=env).wait(timeout=10), 0)
                dialog, window = self.open_dialog(env)
                self.assertEqual(self.session.geometry(window), dialog_box(dpi))
                self.session.wait_drawn(window)
                self.session.screenshot(
                    os.path.join(self.shots, f"dpi-range-{setting}-{value}.png"))
                self.close_dialog(dialog, window)
                self.assertEqual(self.session.log(dialog), "")

    def test_without_a_usable_font_the_dialog_still_opens(self):
        empty = os.path.join(self.session.root, "no-fonts.conf")
        with open(empty, "w") as file:
            file.write("<fontconfig></fontconfig>\n")
        dialog, window = self.open_dialog(dict(self.session.env, FONTCONFIG_FILE=empty))
        self.assertEqual(self.session.geometry(window), dialog_box(96))
        self.close_dialog(dialog, window)

    def test_the_error_report_at_the_top_of_the_range_fits_on_the_screen(self):
        settings = self.session.settings_path()
        # A folder where the settings file should be: the write fails.
        os.makedirs(settings)
        try:
            dialog, window = self.open_dialog(self.environment("Xft.dpi", 20000))
            self.session.keys("Return")
            self.session.wait_for(lambda: self.session.windows(dialog) not in ([], [window]), 10,
                                  "no report appeared")
            report = self.session.windows(dialog)[0]
            self.session.wait_drawn(report)
            self.session.screenshot(os.path.join(self.shots, "dpi-range-report.png"))
            left, top, width, height = self.session.geometry(report)
            self.assertTrue(0 <= left and left + width <= WIDTH and 0 <= top
                            and top + height <= HEIGHT, (left, top, width, height))
            self.session.keys("Return")
            self.assertEqual(dialog.wait(timeout=10), 1, "an end after an error is a failure")
        finally:
            os.rmdir(settings)


def main():
    need("Xvfb", "xdotool", "xrdb", "import", "convert")
    DpiRangeOnX.zunk, DpiRangeOnX.shots = sys.argv[1:3]
    unittest.main(argv=sys.argv[:1], verbosity=2)


if __name__ == "__main__":
    main()
