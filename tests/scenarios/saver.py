"""zunk /s over a known desktop: the play window over the whole screen, the copy under it pixel
for pixel, the critters crawling on it, nothing else of the program's on screen, and the end at
the first key, leaving the desktop as it was.

With the colony the settings file asks for all 101 critters at 20 pixels a tick, breeding at
once; without it there is no settings file and one critter crawls.
"""

import os
import time
import unittest

from harness.critter_on_screen import CRITTER_COLOURS, dark_red
from harness.desktop import pattern_rows

DARK_RED = (128, 0, 0)
COLONY = b" 20 \r\n 20 \r\n 100 \r\n 1 \r\n"
LEAST_COLONY, LEAST_ALONE = 5000, 10  # dark red pixels on screen
SPRITE_SIZE = 32
DESKTOP_SHOWN = 0.8  # the share of the screen that shows the desktop where the copy lies under it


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


def desktop_share(screen, desktop):
    """The share of the screen's pixels that show the desktop's own colour there."""
    width, same = screen.width, 0
    for y, expected in enumerate(desktop):
        row = screen.rgb[3 * width * y : 3 * width * (y + 1)]
        if row == expected:
            same += width
        else:
            same += sum(row[at : at + 3] == expected[at : at + 3] for at in range(0, 3 * width, 3))
    return same / (width * len(desktop))


def dark_red_pixels(screen):
    return {(x, y) for x, y, colour in screen.pixels() if colour == DARK_RED}


class Saver(unittest.TestCase):
    open_session = None  # (width, height, dpi) -> the port's session, not yet entered
    shots = None
    width = height = dpi = 0
    colony = False
    shot_name = ""

    @classmethod
    def setUpClass(cls):
        cls.session = cls.open_session(cls.width, cls.height, cls.dpi).__enter__()
        try:
            cls.start_saver()
        except BaseException:
            cls.session.__exit__(None, None, None)
            raise

    @classmethod
    def start_saver(cls):
        settings = cls.session.settings_path()
        if os.path.exists(settings):
            os.remove(settings)
        if cls.colony:
            os.makedirs(os.path.dirname(settings), exist_ok=True)
            with open(settings, "wb") as file:
                file.write(COLONY)
        cls.session.show_desktop()
        cls.desktop = pattern_rows(cls.width, cls.height)
        cls.saver = cls.session.zunk("/s")
        cls.session.wait_for(lambda: cls.session.shown_windows(cls.saver), 60,
                             "no play window appeared")
        cls.window = cls.session.shown_windows(cls.saver)[0]
        # The critters on screen, as many as the settings ask for; then a second later.
        least = LEAST_COLONY if cls.colony else LEAST_ALONE
        # A lone critter may stand at a corner, most of its body beyond the screen: each look is
        # one where the critters show, and the second one where they moved. A compositor may show
        # a new window before the picture first put on it (XWayland under load shows it black for
        # a moment, with only the critters' later areas on it), so each look is also one where
        # the desktop copy shows.
        shots = [None]

        def shown(unlike=None):
            shots[-1] = cls.session.screenshot()
            red = dark_red(shots[-1])
            return (len(red) > least and (unlike is None or red != dark_red(unlike))
                    and desktop_share(shots[-1], cls.desktop) > DESKTOP_SHOWN)

        cls.session.wait_for(shown, 20, "too few critter bodies, or too little of the desktop, "
                                        "on screen")
        cls.first = shots[-1]
        cls.session.wait_for(lambda: shown(cls.first), 20, "the critters did not move on screen "
                                                           "over the desktop copy")
        cls.second = shots[-1]
        for name, shot in (("a", cls.first), ("b", cls.second)):
            shot.save(os.path.join(cls.shots, f"{cls.shot_name}-{name}.png"))

    @classmethod
    def tearDownClass(cls):
        cls.session.__exit__(None, None, None)

    def test_the_play_window_covers_the_screen(self):
        self.assertEqual(self.session.shown_windows(self.saver), [self.window])
        self.assertEqual(self.session.geometry(self.window), (0, 0, self.width, self.height))

    def test_the_desktop_copy_lies_under_the_whole_window_with_only_critters_on_it(self):
        # Any pixel of the picture box's pink background would be a stranger too; a black copy
        # would not, as black is a critter's outline, but it would hide the desktop.
        for screen in (self.first, self.second):
            self.assertEqual(strangers(screen, self.desktop)[:5], [],
                             "pixels neither desktop nor critter")
            self.assertGreater(desktop_share(screen, self.desktop), DESKTOP_SHOWN,
                               "too little of the desktop shows")

    def test_critters_appear_and_move(self):
        first, second = dark_red_pixels(self.first), dark_red_pixels(self.second)
        # A lone critter may stand at a corner, three quarters of its body beyond the screen.
        least = LEAST_COLONY if self.colony else LEAST_ALONE
        self.assertGreater(len(first), least, "too few critter bodies on screen")
        self.assertGreater(len(second), least, "too few critter bodies on screen")
        self.assertNotEqual(first, second, "the critters did not move")
        if not self.colony:
            # The lone critter shows once: where it stood before is the desktop again.
            for body in (first, second):
                xs, ys = [x for x, _ in body], [y for _, y in body]
                self.assertLess(max(max(xs) - min(xs), max(ys) - min(ys)), SPRITE_SIZE,
                                "the critter shows in more than one place")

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
        self.session.before_a_key_to_the_play_window()
        self.session.keys("space")
        pressed = time.monotonic()
        self.session.wait_for(lambda: self.session.gone(self.saver), 5, "the saver did not end")
        self.assertLess(time.monotonic() - pressed, 1.0)
        self.assertEqual(self.saver.returncode, 0)
        self.assertEqual(self.session.shown_windows(self.saver), [])
        self.session.wait_for(lambda: self.session.screenshot().rgb == b"".join(self.desktop), 5,
                              "the play window stays on screen")


def run(open_session, size, shots, colony, shot_suffix="", case=Saver, more=()):
    """size: WIDTHxHEIGHT@DPI; the screenshots are named for it and the suffix. case is the
    scenario, or a port's subclass of it with cases of its own; more names further test classes
    of the case's module, run after it."""
    extent, dpi = size.split("@")
    case.width, case.height = (int(n) for n in extent.split("x"))
    case.dpi = int(dpi)
    case.open_session, case.shots, case.colony = open_session, shots, colony
    case.shot_name = f"saver-{case.width}x{case.height}-{case.dpi}dpi{shot_suffix}"
    unittest.main(module=case.__module__, defaultTest=[case.__name__, *more], argv=["saver"],
                  verbosity=2)
