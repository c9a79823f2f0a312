"""zunk /s beside another program's window that wants the keyboard, open before the saver starts
or opening while it plays: a key ends the saver, and while the saver covers the screen the other
window is given no key. A saver that ends as soon as the other window takes the focus leaves the
key to that window, which is then in sight; a desktop may also leave the focus with the saver."""

import sys
import time
import unittest

from harness.critter_on_screen import dark_red


class OtherWindow(unittest.TestCase):
    open_session = None  # () -> the port's session, not yet entered

    @classmethod
    def setUpClass(cls):
        cls.session = cls.open_session().__enter__()

    @classmethod
    def tearDownClass(cls):
        cls.session.__exit__(None, None, None)

    def start_saver(self):
        saver = self.session.zunk("/s")
        self.addCleanup(lambda: saver.poll() is None and saver.kill())
        self.session.wait_for(lambda: dark_red(self.session.screenshot()), 30,
                              "no critter appeared")
        return saver

    def assert_a_key_ends_it(self, saver, other):
        # A saver that ends on the loss of the focus has a moment to do so.
        deadline = time.monotonic() + 1
        while saver.poll() is None and time.monotonic() < deadline:
            time.sleep(0.05)
        playing = saver.poll() is None
        self.session.keys("a")
        self.session.wait_for(lambda: saver.poll() is not None, 10, "a key did not end the saver")
        self.assertEqual(saver.returncode, 0)
        if playing:
            self.assertEqual(other.keys(), [], "the window under the saver was given the key")

    def test_a_window_that_had_the_focus_before_the_start_gets_no_key(self):
        with self.session.other_window() as other:
            other.wait_active()
            self.assert_a_key_ends_it(self.start_saver(), other)

    def test_a_window_that_opens_during_the_play_gets_no_key_under_it(self):
        saver = self.start_saver()
        with self.session.other_window() as other:
            other.wait_shown()
            self.assert_a_key_ends_it(saver, other)


def run(open_session):
    OtherWindow.open_session = open_session
    unittest.main(module=__name__, argv=["other_window"], verbosity=2)


def run_on_desktop(missing, session, argv):
    """For a desktop's suite: skipped with one line when missing says why; else the scenario with
    session(zunk, width, height, xwayland=...), from argv's ZUNK [xwayland]."""
    if missing:
        print(f"skipped: {missing}", file=sys.stderr)
        return 0
    xwayland = argv[2:3] == ["xwayland"]
    run(lambda: session(argv[1], 1024, 768, xwayland=xwayland))
    return 0
