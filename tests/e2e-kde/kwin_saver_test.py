"""The native zunk /s on Qt's Wayland platform under a headless KWin, where no desktop portal
answers: the play window covers the output, opaque, its critters on it, and it says why it has no
copy in one line; a second copy ends at once, and a key ends the first. On two outputs it covers
the one with the pointer, which KWin makes the active one.

Skipped, with one line, where KWin is not installed.

usage: kwin_saver_test.py ZUNK SCREENSHOT_FOLDER
"""

import os
import sys
import unittest

from harness.critter_on_screen import CRITTER_COLOURS, dark_red
from harness.kwin import available
from kwin_session import KWinSession

WIDTH, HEIGHT = 1024, 768
PINK = (255, 192, 192)
NO_PORTAL = ("zunk: the screen cannot be copied (no desktop portal answers on the session bus); "
             "the play starts on a blank surface")


class SaverOnKWin(unittest.TestCase):
    zunk = shots = None

    def test_the_play_window_covers_the_output_opaque_and_a_key_ends_it(self):
        with KWinSession(self.zunk, WIDTH, HEIGHT) as session:
            saver = session.zunk("/s")
            shots = []

            def shown():
                shots.append(session.screenshot())
                return shots[-1].pixel(WIDTH // 2, HEIGHT // 2) == PINK and dark_red(shots[-1])
            session.wait_for(shown, 20, "no pink play window with a critter on it")
            shots[-1].save(os.path.join(self.shots, "kwin-saver.png"))
            strangers = {colour for _, _, colour in shots[-1].pixels()} - {PINK} - CRITTER_COLOURS
            self.assertEqual(strangers, set(), "something else shows, or the window is blended")
            second = session.zunk("/s")
            session.wait_for(lambda: second.poll() is not None, session.at_once,
                             "a second copy did not end at once")
            self.assertEqual(second.returncode, 0)
            session.keys("Escape")
            session.wait_for(lambda: saver.poll() is not None, 10, "a key did not end it")
            self.assertEqual(saver.returncode, 0)
            self.assertEqual(KWinSession.log(saver).splitlines(), [NO_PORTAL])

    def test_on_two_outputs_it_covers_the_one_with_the_pointer_and_a_key_ends_it(self):
        with KWinSession(self.zunk, WIDTH, HEIGHT, outputs=2) as session:
            session.shell.keys.move_pointer(WIDTH + WIDTH // 2, HEIGHT // 2)
            saver = session.zunk("/s")
            shots = []
            session.wait_for(lambda: shots.append(session.shell.screenshot(workspace=True)) or
                             shots[-1].pixel(WIDTH + WIDTH // 2, HEIGHT // 4) == PINK, 20,
                             "the output with the pointer shows no play window")
            shots[-1].save(os.path.join(self.shots, "kwin-saver-two-outputs.png"))
            self.assertNotIn(PINK, {shots[-1].pixel(x, y) for y in range(0, HEIGHT, 16)
                                    for x in range(0, WIDTH, 16)}, "the other output changed")
            session.keys("Escape")
            session.wait_for(lambda: saver.poll() is not None, 10, "a key did not end it")
            self.assertEqual(saver.returncode, 0)


def main():
    missing = available()
    if missing:
        print(f"skipped: {missing}", file=sys.stderr)
        return 0
    SaverOnKWin.zunk, SaverOnKWin.shots = sys.argv[1:3]
    unittest.main(argv=sys.argv[:1], verbosity=2)


if __name__ == "__main__":
    sys.exit(main())
