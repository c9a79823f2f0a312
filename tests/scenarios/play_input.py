"""zunk /s with no settings file, so one critter crawls: a press on the background shows the
spraying can until the release (hot spot at its top-left corner) and asks for the spray sound,
with each mouse button, and a swat on the critter found in a screenshot asks for the hit sound,
takes the critter away and so ends the program. The sounds are checked where the port can tell
which it asked for, and the pointer's picture where the port can show it."""

import os
import sys
import time
import unittest

from harness.critter_on_screen import centre, critter_centre, dark_red
from harness.pointer_image import icon_image

BUTTONS = ("left", "middle", "right")


NO_SOUND_DEVICE = "zunk: there is no sound device; the play goes on in silence"
NO_COPY = "zunk: the screen cannot be copied ("


class PlayInput(unittest.TestCase):
    open_session = None  # (width, height) -> the port's session, not yet entered
    icons = shots = None

    @classmethod
    def setUpClass(cls):
        cls.session = cls.open_session(1024, 768).__enter__()
        try:
            settings = cls.session.settings_path()
            if os.path.exists(settings):
                os.remove(settings)
            cls.session.show_desktop()
            cls.saver = cls.session.zunk("/s")
            cls.session.wait_for(lambda: cls.session.shown_windows(cls.saver), 60,
                                 "no play window appeared")
            cls.session.wait_for(lambda: dark_red(cls.session.screenshot()), 10,
                                 "no critter appeared")
        except BaseException:
            cls.session.__exit__(None, None, None)
            raise

    @classmethod
    def tearDownClass(cls):
        cls.session.__exit__(None, None, None)

    def wait_pointer(self, picture, spot, what):
        self.session.wait_for(lambda: self.session.pointer_shows(picture, spot), 5,
                              f"the pointer is not {what}, its hot spot at its top-left corner")

    def assert_sounds_since(self, heard, names):
        sounds = self.session.sounds(self.saver)
        if sounds is not None:
            self.assertEqual(sounds[heard:], [self.session.sound_file(n) for n in names])

    def heard(self):
        return len(self.session.sounds(self.saver) or [])

    def test_a_press_on_the_background_shows_the_spraying_can_until_the_release(self):
        idle = icon_image(os.path.join(self.icons, "can_idle.ico"))
        spraying = icon_image(os.path.join(self.icons, "can_spraying.ico"))
        for button in BUTTONS:
            with self.subTest(button=button):
                # The corner farthest from the critter, so that the press lands on the desktop.
                red = dark_red(self.session.screenshot()) or [(0, 0)]
                x, y = centre(red)
                spot = (200 if x > 512 else 824, 150 if y > 384 else 618)
                self.session.move_pointer(spot)
                self.wait_pointer(idle, spot, "the idle can")
                heard = self.heard()
                self.session.press(button)
                self.wait_pointer(spraying, spot, "the spraying can")
                time.sleep(0.3)  # the button held down a while, as a user holds it
                self.assertTrue(self.session.pointer_shows(spraying, spot),
                                "the can stopped spraying")
                self.session.release(button)
                self.wait_pointer(idle, spot, "the idle can after the release")
                self.assert_sounds_since(heard, ["bom.wav"])
                self.assertIsNone(self.saver.poll(), "a press on the background ended the play")

    # Named to run last (unittest takes tests in name order): it ends the program.
    def test_z_a_swat_on_the_critter_takes_it_away_and_ends_the_play(self):
        # The lone critter walks 10 pixels a tick, faster than a screenshot and a click can
        # follow on a busy machine. So the program is held still while the test aims: the press
        # waits in its queue, and at most one tick can come before it (Windows makes a timer
        # tick only when no input waits), and one step keeps the critter under it.
        deadline, presses = time.monotonic() + 60, 0
        while self.saver.poll() is None and time.monotonic() < deadline:
            heard = self.heard()
            aim = self.session.click_held_still(self.saver, critter_centre)
            presses += aim is not None
            time.sleep(0.5)  # the program's time to take the press and end
            if aim is not None and self.saver.poll() is not None:
                aim.save(os.path.join(self.shots, "swat-aim.png"))
        print(f"{presses} presses on the critter held still", file=sys.stderr)
        self.assertIsNotNone(self.saver.poll(), "no swat took the critter away")
        self.assert_sounds_since(heard, ["pon.wav"])
        self.session.wait_for(lambda: self.session.gone(self.saver), 5, "the play did not end")
        self.assertEqual(self.session.shown_windows(self.saver), [])
        after = self.session.screenshot(os.path.join(self.shots, "after-the-swat.png"))
        self.assertEqual(dark_red(after), [], "a critter is still on the screen")
        # Sounds played on a machine without a sound device say so once, or not at all; a
        # port that cannot copy the screen here says that in a line of its own.
        said = self.session.complaints(self.saver)
        if said is not None:
            said = [line for line in said if not line.startswith(NO_COPY)]
            self.assertIn(said, ([], [NO_SOUND_DEVICE]))


def run(open_session, icons, shots):
    PlayInput.open_session, PlayInput.icons, PlayInput.shots = open_session, icons, shots
    unittest.main(module=__name__, argv=["play_input"], verbosity=2)
