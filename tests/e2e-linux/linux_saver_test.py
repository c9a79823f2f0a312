"""The native zunk /s on Xvfb with no window manager, over a known desktop: the copy under the play
window pixel for pixel, the critters crawling on it, nothing else of the program's on screen, and
the end at the first key, which the play window takes wherever the keyboard's focus is.

usage: linux_saver_test.py ZUNK WIDTHxHEIGHT@DPI SCREENSHOT_FOLDER [colony] [unshared | no-mit-shm]

With "colony" the settings file asks for all 101 critters at 20 pixels a tick, breeding at once;
without it there is no settings file and one critter crawls. With "unshared" the program may not
share memory with the X server (QT_X11_NO_MITSHM), so the picture box draws through Qt; with
"no-mit-shm" the X server has no MIT-SHM at all, which the program must find out for itself.
"""

import os
import sys
import time
import unittest

from harness.desktop import pattern_rows
from harness.session import need
from x_session import XSession

DARK_RED = (128, 0, 0)
CRITTER_COLOURS = {(0, 0, 0), DARK_RED, (192, 192, 192)}


def strangers(screen, desktop):
    """The pixels that are neither the desktop's nor a critter's, row by row: most rows are the
    desktop's whole."""
    found = []
    width = screen.width
    for y, expected in enumerate(desktop):
        row = screen.rgb[3 * width * y : 3 * width * (y + 1)]
        if row == expected:
            continue
        for x in range(width):
            colour = tuple(row[3 * x : 3 * x + 3])
            if colour != tuple(expected[3 * x : 3 * x + 3]) and colour not in CRITTER_COLOURS:
                found.append((x, y, colour))
    return found


def dark_red_pixels(screen):
    return {(x, y) for x, y, colour in screen.pixels() if colour == DARK_RED}


class SaverOnX(unittest.TestCase):
    zunk = shots = None
    width = height = dpi = 0
    colony = unshared = False
    xvfb_arguments = ()

    @classmethod
    def setUpClass(cls):
        cls.session = XSession(cls.zunk, cls.width, cls.height, cls.dpi,
                               xvfb_arguments=cls.xvfb_arguments).__enter__()
        if cls.unshared:
            cls.session.env["QT_X11_NO_MITSHM"] = "1"
        try:
            cls.start_saver()
        except BaseException:
            cls.session.__exit__(None, None, None)
            raise

    @classmethod
    def start_saver(cls):
        if cls.colony:
            os.makedirs(os.path.dirname(cls.session.settings_path()))
            with open(cls.session.settings_path(), "wb") as file:
                file.write(b" 20 \r\n 20 \r\n 100 \r\n 1 \r\n")
        cls.session.paint_desktop()
        cls.desktop = pattern_rows(cls.width, cls.height)
        cls.saver = cls.session.start("/s")
        cls.window = cls.session.wait_window(cls.saver)
        time.sleep(2)
        server = "-no-mit-shm" if cls.xvfb_arguments else ""
        size = f"{cls.width}x{cls.height}-{cls.dpi}dpi{server}"
        cls.first = cls.session.screenshot(os.path.join(cls.shots, f"saver-{size}-a.png"))
        time.sleep(1)
        cls.second = cls.session.screenshot(os.path.join(cls.shots, f"saver-{size}-b.png"))

    @classmethod
    def tearDownClass(cls):
        cls.session.__exit__(None, None, None)

    def test_the_play_window_covers_the_screen(self):
        self.assertEqual(self.session.windows(self.saver), [self.window])
        self.assertEqual(self.session.geometry(self.window), (0, 0, self.width, self.height))

    def test_the_desktop_copy_lies_under_the_whole_window_with_only_critters_on_it(self):
        # Any pixel of the picture box's pink background would be a stranger too.
        for screen in (self.first, self.second):
            self.assertEqual(strangers(screen, self.desktop)[:5], [],
                             "pixels neither desktop nor critter")

    def test_critters_appear_and_move(self):
        first, second = dark_red_pixels(self.first), dark_red_pixels(self.second)
        # A lone critter may stand at a corner, three quarters of its body beyond the screen.
        least = 5000 if self.colony else 10
        self.assertGreater(len(first), least, "too few critter bodies on screen")
        self.assertGreater(len(second), least, "too few critter bodies on screen")
        self.assertNotEqual(first, second, "the critters did not move")

    def test_the_store_pictures_are_never_shown(self):
        # The store lies at 280..404 by 4..244 pixels on the form at 96 dots per inch (it is placed
        # in twips); the sprites start elsewhere only by chance, so ask that most of its place
        # shows the desktop.
        left, top, right, bottom = (round(v * self.dpi / 96) for v in (280, 4, 404, 244))
        for screen in (self.first, self.second):
            desktop = sum(screen.pixel(x, y) == tuple(self.desktop[y][3 * x : 3 * x + 3])
                          for x in range(left, right) for y in range(top, bottom))
            self.assertGreater(desktop, 0.9 * (right - left) * (bottom - top))

    # Named to run last (unittest takes tests in name order): it ends the program.
    def test_z_a_key_ends_the_program_within_a_second_leaving_nothing(self):
        # Wherever the focus went, the play window holds the keyboard.
        self.session.drop_focus()
        self.session.xdotool("key", "space")
        pressed = time.monotonic()
        self.saver.wait(timeout=5)
        self.assertLess(time.monotonic() - pressed, 1.0)
        self.assertEqual(self.saver.returncode, 0)
        after = self.session.screenshot()
        self.assertEqual(after.rgb, b"".join(self.desktop), "the play window stays on screen")


def main():
    need("Xvfb", "xdotool", "xrdb", "import", "convert", "display")
    zunk, size, shots = sys.argv[1:4]
    SaverOnX.colony = "colony" in sys.argv[4:]
    SaverOnX.unshared = "unshared" in sys.argv[4:]
    if "no-mit-shm" in sys.argv[4:]:
        SaverOnX.xvfb_arguments = ("-extension", "MIT-SHM")
    SaverOnX.zunk, SaverOnX.shots = zunk, shots
    extent, dpi = size.split("@")
    SaverOnX.width, SaverOnX.height = (int(n) for n in extent.split("x"))
    SaverOnX.dpi = int(dpi)
    unittest.main(argv=sys.argv[:1], verbosity=2)


if __name__ == "__main__":
    main()
