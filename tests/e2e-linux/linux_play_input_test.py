"""The native zunk /s on Xvfb with no settings file, so one critter crawls: the pointer is the
spray can in its colours, a press on the background shows the spraying can until the release and
asks for the spray sound, with each mouse button, and a swat on the critter found in a screenshot
asks for the hit sound, takes the critter away and so ends the program. The sounds asked for are
read from the program's log of them, with the sounds beside the program in the build tree.

usage: linux_play_input_test.py ZUNK ICON_FOLDER SCREENSHOT_FOLDER
"""

import os
import sys
import time
import unittest

from harness.critter_on_screen import centre, critter_centre, dark_red
from harness.pointer_image import icon_image, pointer_image
from harness.session import need
from x_session import XSession

BUTTONS = {"left": "1", "middle": "2", "right": "3"}


class PlayInputOnX(unittest.TestCase):
    zunk = icons = shots = None

    @classmethod
    def setUpClass(cls):
        cls.session = XSession(cls.zunk, 1024, 768).__enter__()
        try:
            cls.session.paint_desktop()
            cls.saver = cls.session.start("/s")
            cls.session.wait_window(cls.saver)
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

    def sounds(self):
        """The sound files asked for so far, in order."""
        prefix = "zunk.sound: "
        return [line[len(prefix):] for line in XSession.log(self.saver).splitlines()
                if line.startswith(prefix)]

    def sound(self, name):
        return os.path.join(os.path.dirname(os.path.abspath(self.zunk)), name)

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
                self.assertEqual(pointer_image(self.session.display)[2], (0, 0),
                                 "the hot spot is not the top-left corner")
                heard = len(self.sounds())
                self.session.xdotool("mousedown", button)
                self.wait_pointer(spraying, "the spraying can")
                time.sleep(0.3)
                self.assertEqual(self.pointer(), spraying, "the can stopped spraying")
                self.session.xdotool("mouseup", button)
                self.wait_pointer(idle, "the idle can after the release")
                self.assertEqual(self.sounds()[heard:], [self.sound("bom.wav")])
                self.assertIsNone(self.saver.poll(), "a press on the background ended the play")

    # Named to run last (unittest takes tests in name order): it ends the program.
    def test_z_a_swat_on_the_critter_takes_it_away_and_ends_the_play(self):
        # The lone critter walks 10 pixels a tick, faster than a screenshot and a click can
        # follow on a busy machine. So the program is held still while the test aims: at most
        # one tick can come before the waiting press, and one step keeps the critter under it.
        deadline, presses = time.monotonic() + 60, 0
        while self.saver.poll() is None and time.monotonic() < deadline:
            heard = len(self.sounds())
            aim = self.session.click_held_still(self.saver, critter_centre)
            presses += aim is not None
            time.sleep(0.5)
            if aim is not None and self.saver.poll() is not None:
                aim.save(os.path.join(self.shots, "swat-aim.png"))
        print(f"{presses} presses on the critter held still", file=sys.stderr)
        self.assertIsNotNone(self.saver.poll(), "no swat took the critter away")
        self.assertEqual(self.sounds()[heard:], [self.sound("pon.wav")])
        after = self.session.screenshot(os.path.join(self.shots, "after-the-swat.png"))
        self.assertEqual(dark_red(after), [], "a critter is still on the screen")
        self.assertEqual(self.session.windows(self.saver), [])


def main():
    need("Xvfb", "xdotool", "xrdb", "import", "convert", "display")
    PlayInputOnX.zunk, PlayInputOnX.icons, PlayInputOnX.shots = sys.argv[1:4]
    unittest.main(argv=sys.argv[:1], verbosity=2)


if __name__ == "__main__":
    main()
