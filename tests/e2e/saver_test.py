"""zunk.scr /s under Wine on Xvfb, over a known desktop: the copy under the play window, the
critters crawling on it, nothing else of the program's on screen, and the end at a key press.

usage: saver_test.py ZUNK_SCR DESKTOP_PATTERN_EXE WIDTHxHEIGHT@DPI SCREENSHOT_FOLDER [colony]

With "colony" the settings file asks for all 101 critters, breeding fast; without it there is no
settings file and one critter crawls.
"""

import os
import sys
import time
import unittest

from harness.desktop import pattern
from harness.session import need
from wine_session import WineSession

DARK_RED = (128, 0, 0)
CRITTER_COLOURS = {(0, 0, 0), DARK_RED, (192, 192, 192)}
PINK = (255, 192, 192)


def dark_red_pixels(screen):
    return {(x, y) for x, y, colour in screen.pixels() if colour == DARK_RED}


class SaverOnWine(unittest.TestCase):
    scr = pattern_exe = shots = None
    width = height = dpi = 0
    colony = False

    @classmethod
    def setUpClass(cls):
        cls.session = WineSession(cls.width, cls.height, cls.dpi).__enter__()
        try:
            cls.start_saver()
        except BaseException:
            cls.session.__exit__(None, None, None)
            raise

    @classmethod
    def start_saver(cls):
        settings = os.path.join(cls.session.windows_dir(), "ZUNK.ini")
        if os.path.exists(settings):
            os.remove(settings)
        if cls.colony:
            with open(settings, "wb") as file:
                file.write(b" 10 \r\n 10 \r\n 100 \r\n 20 \r\n")
        cls.session.start(cls.pattern_exe)
        cls.session.wait_window("Desktop pattern")
        cls.session.wait_for(lambda: cls.session.screenshot().pixel(300, 300) == pattern(300, 300),
                             30, "the desktop pattern was not painted")
        cls.saver = cls.session.start(cls.scr, "/s")
        cls.window = cls.session.wait_window("Form1")
        time.sleep(2)
        size = f"{cls.width}x{cls.height}-{cls.dpi}dpi"
        cls.first = cls.session.screenshot(os.path.join(cls.shots, f"saver-{size}-a.png"))
        time.sleep(1)
        cls.second = cls.session.screenshot(os.path.join(cls.shots, f"saver-{size}-b.png"))

    @classmethod
    def tearDownClass(cls):
        cls.session.__exit__(None, None, None)

    def test_the_desktop_copy_lies_under_the_whole_window_with_only_critters_on_it(self):
        for screen in (self.first, self.second):
            strangers = [
                (x, y, colour)
                for x, y, colour in screen.pixels()
                if colour != pattern(x, y) and colour not in CRITTER_COLOURS
            ]
            self.assertEqual(strangers[:5], [], "pixels neither desktop nor critter")
            self.assertNotIn(PINK, {colour for _, _, colour in screen.pixels()})

    def test_critters_appear_and_move(self):
        first, second = dark_red_pixels(self.first), dark_red_pixels(self.second)
        # A lone critter may stand at a corner, three quarters of its body beyond the screen.
        least = 500 if self.colony else 10
        self.assertGreater(len(first), least, "no critter body on screen")
        self.assertGreater(len(second), least, "no critter body on screen")
        self.assertNotEqual(first, second, "the critters did not move")

    def test_the_store_pictures_are_never_shown(self):
        # The store lies at 280..404 by 4..244 pixels on the form; the sprites start elsewhere
        # only by chance, so ask that most of the store's place shows the desktop.
        for screen in (self.first, self.second):
            desktop = sum(
                screen.pixel(x, y) == pattern(x, y) for x in range(280, 404) for y in range(4, 244)
            )
            self.assertGreater(desktop, 0.9 * 124 * 240)

    # Named to run last (unittest takes tests in name order): it ends the program.
    def test_z_a_key_ends_the_program_within_a_second_leaving_nothing(self):
        # No focusing first: the play window takes the keyboard itself when it appears.
        self.session.key(self.window, "space", focus=False)
        pressed = time.monotonic()
        self.session.wait_for(
            lambda: self.saver.poll() is not None and not self.session.running("zunk.scr"), 5,
            "zunk.scr did not end")
        self.assertLess(time.monotonic() - pressed, 1.0)
        self.assertEqual(self.session.find_window("Form1"), [])


def main():
    need("Xvfb", "wine", "xdotool", "import", "convert")
    scr, pattern_exe, size, shots = sys.argv[1:5]
    SaverOnWine.colony = sys.argv[5:6] == ["colony"]
    SaverOnWine.scr, SaverOnWine.pattern_exe, SaverOnWine.shots = scr, pattern_exe, shots
    extent, dpi = size.split("@")
    SaverOnWine.width, SaverOnWine.height = (int(n) for n in extent.split("x"))
    SaverOnWine.dpi = int(dpi)
    unittest.main(argv=sys.argv[:1], verbosity=2)


if __name__ == "__main__":
    main()
