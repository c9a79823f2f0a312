"""The native zunk /s on Qt's Wayland platform under a headless GNOME Shell. Where no desktop
portal answers, the play window covers the monitor, opaque (GNOME's compositor blends by a
buffer's alpha), its critters move on it, and it says why it has no copy in one line; a key ends
it and frees the single-copy lock, and a second copy ends at once. With GNOME's desktop portal,
where programs may take screenshots, the play window shows the desktop as the shell showed it,
and says nothing. Where GNOME has not asked yet whether they may, the saver plays on the blank
surface at once and leaves no question on the screen; the settings dialog has GNOME ask, and
after a yes the saver copies the desktop; after a no it plays on the blank surface. On two
monitors it covers one whole, the other stays as it was, and a key ends it.

Skipped, with one line, where GNOME Shell is not installed.

usage: gnome_saver_test.py ZUNK SCREENSHOT_FOLDER
"""

import glob
import os
import sys
import unittest

from gnome_session import GnomeSession
from harness.critter_on_screen import CRITTER_COLOURS, dark_red
from harness.gnome import available
from harness.session import wait_for

WIDTH, HEIGHT = 1024, 768
PINK = (255, 192, 192)
NO_PORTAL = ("zunk: the screen cannot be copied (no desktop portal answers on the session bus); "
             "the play starts on a blank surface")
NOT_ASKED = ("zunk: the screen cannot be copied (the desktop would first ask on the screen whether "
             "programs may take screenshots; zunk's settings dialog asks it); the play starts on a "
             "blank surface")
REFUSED = ("zunk: the screen cannot be copied (the desktop lets no program take screenshots; its "
           "privacy settings can allow it); the play starts on a blank surface")


def end_by_a_key(session, saver, failure):
    """Escape, pressed again should the shell have lost it: a key the remote desktop sends just as
    the shell hands a new window the focus can reach no window, and a user would press again."""
    for _ in range(3):
        session.keys("Escape")
        try:
            wait_for(lambda: saver.poll() is not None, 3, failure)
            return
        except AssertionError:
            continue
    raise AssertionError(failure)


class SaverOnGnome(unittest.TestCase):
    zunk = shots = None

    @classmethod
    def setUpClass(cls):
        cls.session = GnomeSession(cls.zunk, WIDTH, HEIGHT).__enter__()

    @classmethod
    def tearDownClass(cls):
        cls.session.__exit__(None, None, None)

    def pink_play(self):
        """A screenshot of the play window over the whole monitor with a critter on it."""
        shots = []

        def shown():
            shots.append(self.session.screenshot())
            return shots[-1].pixel(WIDTH // 2, HEIGHT // 2) == PINK and dark_red(shots[-1])
        wait_for(shown, 20, "no pink play window with a critter on it")
        return shots[-1]

    def test_the_play_window_covers_the_monitor_opaque_and_a_key_ends_it(self):
        saver = self.session.zunk("/s")
        try:
            first = self.pink_play()
            first.save(os.path.join(self.shots, "gnome-saver.png"))
            strangers = {colour for _, _, colour in first.pixels()} - {PINK} - CRITTER_COLOURS
            self.assertEqual(strangers, set(), "something else shows, or the window is blended")
            wait_for(lambda: dark_red(self.session.screenshot()) != dark_red(first), 10,
                     "the critter did not move")
            second = self.session.zunk("/s")
            wait_for(lambda: second.poll() is not None, self.session.at_once,
                     "a second copy did not end at once")
            self.assertEqual(second.returncode, 0)
            end_by_a_key(self.session, saver, "a key did not end it")
            self.assertEqual(saver.returncode, 0)
            self.assertEqual(GnomeSession.log(saver).splitlines(), [NO_PORTAL])
        finally:
            if saver.poll() is None:
                saver.kill()
        again = self.session.zunk("/s")  # the lock went with the first copy
        self.pink_play()
        end_by_a_key(self.session, again, "a key did not end the next copy")


class TwoMonitors(unittest.TestCase):
    # GNOME tells a client neither where the pointer is nor which monitor has the focus before a
    # window shows, so the play covers the primary monitor, which the shell gives the focus.
    def test_the_play_covers_one_monitor_whole_and_a_key_ends_it(self):
        with GnomeSession(SaverOnGnome.zunk, WIDTH, HEIGHT, monitors=2) as session:
            desktop = session.shell.screenshot()
            session.shell.move_pointer(WIDTH, 0)
            saver = session.zunk("/s")
            shots = []
            wait_for(lambda: shots.append(session.shell.screenshot()) or
                     shots[-1].pixel(WIDTH // 2, HEIGHT // 2) == PINK, 20, "no play window")
            shots[-1].save(os.path.join(SaverOnGnome.shots, "gnome-saver-two-monitors.png"))
            self.assertEqual({shots[-1].pixel(x, y) for x in range(WIDTH, 2 * WIDTH, 16)
                              for y in range(0, HEIGHT, 16)},
                             {desktop.pixel(x, y) for x in range(WIDTH, 2 * WIDTH, 16)
                              for y in range(0, HEIGHT, 16)}, "the other monitor changed")
            end_by_a_key(session, saver, "a key did not end it")
            self.assertEqual(saver.returncode, 0)


class CopyOnGnome(unittest.TestCase):
    def test_the_play_window_shows_the_desktop_the_portal_copied(self):
        with GnomeSession(SaverOnGnome.zunk, WIDTH, HEIGHT, portal=True) as session:
            bare = session.screenshot()
            saver = session.zunk("/s")
            shots = []

            def played():
                shots.append(session.screenshot())
                return bool(dark_red(shots[-1]))
            wait_for(played, 40, "no critter appeared")
            shots[-1].save(os.path.join(SaverOnGnome.shots, "gnome-saver-copy.png"))
            same = sum(a == b for a, b in zip(bare.rgb[::3], shots[-1].rgb[::3])) / (WIDTH * HEIGHT)
            self.assertGreater(same, 0.95, "the desktop copy is not what the shell showed")
            end_by_a_key(session, saver, "a key did not end it")
            self.assertEqual(GnomeSession.log(saver), "")


class FirstRunQuestion(unittest.TestCase):
    """GNOME asks once, on the screen, whether programs may take screenshots."""

    def test_the_saver_never_asks_and_the_settings_dialog_does(self):
        with GnomeSession(SaverOnGnome.zunk, WIDTH, HEIGHT, portal=True,
                          screenshots=None) as session:
            bare = session.screenshot()
            self.assert_plays_blank(session, NOT_ASKED, "gnome-saver-not-asked.png")
            self.assertIsNone(session.shell.screenshot_answer())
            dialog = session.zunk("/c")
            session.wait_for(lambda: session.screenshot().pixel(WIDTH // 2, HEIGHT // 2) !=
                             bare.pixel(WIDTH // 2, HEIGHT // 2), 20,
                             "the settings dialog did not have the desktop ask")
            session.screenshot(os.path.join(SaverOnGnome.shots, "gnome-dialog-question.png"))
            session.keys("Tab")  # from Deny, which has the focus, to Allow
            session.keys("Return")
            session.wait_for(lambda: session.shell.screenshot_answer() == "yes", 10,
                             "the answer was not stored")
            session.keys("Return")  # the dialog's OK, at once
            session.wait_for(lambda: dialog.poll() is not None, 10, "the dialog did not end")
            self.assertEqual(GnomeSession.log(dialog), "")
            self.assertEqual(session.shell.portal_requests(), 0, "the dialog's request goes on")
            self.assertEqual(glob.glob(os.path.join(session.root, "**", "*.png"),
                                       recursive=True), [], "the question's screenshot was kept")
            saver = session.zunk("/s")
            session.wait_for(lambda: dark_red(session.screenshot()), 30, "no critter appeared")
            end_by_a_key(session, saver, "a key did not end it")
            self.assertEqual(GnomeSession.log(saver), "")

    def test_after_a_no_the_saver_plays_on_the_blank_surface(self):
        with GnomeSession(SaverOnGnome.zunk, WIDTH, HEIGHT, portal=True,
                          screenshots="no") as session:
            self.assert_plays_blank(session, REFUSED, "gnome-saver-refused.png")

    def assert_plays_blank(self, session, line, png):
        """At once: the play window alone covers the monitor, nothing over or under it."""
        saver = session.zunk("/s")
        shots = []

        def shown():
            shots.append(session.screenshot())
            return shots[-1].pixel(WIDTH // 2, HEIGHT // 2) == PINK and dark_red(shots[-1])
        session.wait_for(shown, 10, "no pink play window with a critter on it")
        shots[-1].save(os.path.join(SaverOnGnome.shots, png))
        strangers = {colour for _, _, colour in shots[-1].pixels()} - {PINK} - CRITTER_COLOURS
        self.assertEqual(strangers, set(), "something shows over the play window")
        end_by_a_key(session, saver, "a key did not end it")
        self.assertEqual(GnomeSession.log(saver).splitlines(), [line])


def main():
    missing = available()
    if missing:
        print(f"skipped: {missing}", file=sys.stderr)
        return 0
    SaverOnGnome.zunk, SaverOnGnome.shots = sys.argv[1:3]
    unittest.main(argv=sys.argv[:1], verbosity=2)


if __name__ == "__main__":
    sys.exit(main())
