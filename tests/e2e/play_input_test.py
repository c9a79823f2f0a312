"""zunk.scr /s under Wine on Xvfb with no settings file, so one critter crawls: a press on the
background shows the spraying can until the release, with each mouse button, and a swat on the
critter found in a screenshot takes it away and so ends the program.

usage: play_input_test.py ZUNK_SCR DESKTOP_PATTERN_EXE ICON_FOLDER SCREENSHOT_FOLDER
"""

import os
import sys
import time
import unittest

from harness.critter_on_screen import centre, critter_centre, dark_red
from harness.desktop import pattern
from harness.pointer_image import icon_image, pointer_image
from harness.session import need
from wine_session import WineSession

BUTTONS = {"left": "1", "middle": "2", "right": "3"}


class PlayInputOnWine(unittest.TestCase):
    scr = pattern_exe = icons = shots = None

    @classmethod
    def setUpClass(cls):
        cls.session = WineSession(1024, 768, 96).__enter__()
        try:
            settings = os.path.join(cls.session.windows_dir(), "ZUNK.ini")
            if os.path.exists(settings):
                os.remove(settings)
            cls.session.start(cls.pattern_exe)
            cls.session.wait_window("Desktop pattern")
            cls.session.wait_for(
                lambda: cls.session.screenshot().pixel(300, 300) == pattern(300, 300), 30,
                "the desktop pattern was not painted")
            cls.saver = cls.session.start(cls.scr, "/s")
            cls.session.wait_window("Form1")
            time.sleep(1)
        except BaseException:
            cls.session.__exit__(None, None, None)
            raise

    @classmethod
    def tearDownClass(cls):
        cls.session.__exit__(None, None, None)

    def pointer(self):
        return pointer_image(self.session.display)[3]

    def wait_pointer(self, picture, what):
        self.session.wait_for(lambda: self.pointer() == picture, 5, f"the pointer is not {what}")

    def test_a_press_on_the_background_shows_the_spraying_can_until_the_release(self):
        idle = icon_image(os.path.join(self.icons, "can_idle.ico"))
        spraying = icon_image(os.path.join(self.icons, "can_spraying.ico"))
        for name, button in BUTTONS.items():
            with self.subTest(button=name):
                # The corner farthest from the critter, so that the press lands on the desktop.
                red = dark_red(self.session.screenshot()) or [(0, 0)]
                x, y = centre(red)
                spot = (200 if x > 512 else 824, 150 if y > 384 else 618)
                self.session.xdotool("mousemove", *map(str, spot))
                self.wait_pointer(idle, "the idle can")
                self.session.xdotool("mousedown", button)
                self.wait_pointer(spraying, "the spraying can")
                time.sleep(0.3)
                self.assertEqual(self.pointer(), spraying, "the can stopped spraying")
                self.session.xdotool("mouseup", button)
                self.wait_pointer(idle, "the idle can after the release")
                self.assertIsNone(self.saver.poll(), "a press on the background ended the play")

    # Named to run last (unittest takes tests in name order): it ends the program.
    def test_z_a_swat_on_the_critter_takes_it_away_and_ends_the_play(self):
        # The lone critter walks 10 pixels a tick, faster than a screenshot and a click can
        # follow on a busy machine. So the program is held still while the test aims: the press
        # waits in its queue, and Windows makes a timer tick only when no input waits, so the
        # press lands before the critter moves on.
        deadline, presses = time.monotonic() + 60, 0
        while self.saver.poll() is None and time.monotonic() < deadline:
            aim = self.session.click_held_still(self.saver, critter_centre)
            presses += aim is not None
            time.sleep(0.5)
            if aim is not None and self.saver.poll() is not None:
                aim.save(os.path.join(self.shots, "swat-aim.png"))
        print(f"{presses} presses on the critter held still", file=sys.stderr)
        self.assertIsNotNone(self.saver.poll(), "no swat took the critter away")
        self.session.wait_for(lambda: not self.session.running("zunk.scr"), 5,
                              "zunk.scr did not end")
        self.assertEqual(self.session.find_window("Form1"), [])
        after = self.session.screenshot(os.path.join(self.shots, "after-the-swat.png"))
        self.assertEqual(dark_red(after), [], "a critter is still on the screen")


def main():
    need("Xvfb", "wine", "xdotool", "import", "convert")
    args = sys.argv[1:5]
    PlayInputOnWine.scr, PlayInputOnWine.pattern_exe, PlayInputOnWine.icons, PlayInputOnWine.shots = args
    unittest.main(argv=sys.argv[:1], verbosity=2)


if __name__ == "__main__":
    main()
