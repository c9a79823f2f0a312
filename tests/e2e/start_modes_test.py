"""zunk.scr's starts under Wine on Xvfb that end at once: a second copy, whatever its command
line, while one runs; and every command line other than /s and /c. None may show a window.

usage: start_modes_test.py ZUNK_SCR
"""

import os
import sys
import time
import unittest

from harness.session import need
from wine_session import WineSession

# Wine's own start-up of a program takes about a second here; an end "at once" is well within.
AT_ONCE = 10


class StartModesOnWine(unittest.TestCase):
    scr = None

    @classmethod
    def setUpClass(cls):
        cls.session = WineSession(1024, 768, 96).__enter__()
        settings = os.path.join(cls.session.windows_dir(), "ZUNK.ini")
        if os.path.exists(settings):
            os.remove(settings)

    @classmethod
    def tearDownClass(cls):
        cls.session.__exit__(None, None, None)

    def setUp(self):
        # A copy from the test before may still be on its way out, holding the single-copy lock.
        self.session.wait_for(lambda: not self.session.running("zunk.scr"), 10,
                              "an earlier copy still runs")

    def tearDown(self):
        self.session.end_programs()

    def assert_ends_without_a_window(self, process, windows_before):
        deadline = time.monotonic() + AT_ONCE
        while process.poll() is None and time.monotonic() < deadline:
            self.assertEqual(len(self.session.program_windows()), windows_before,
                             "a window appeared")
            time.sleep(0.05)
        self.assertIsNotNone(process.poll(), "it did not end")
        self.assertEqual(len(self.session.program_windows()), windows_before)

    def test_every_other_command_line_ends_at_once(self):
        for arguments in (["/p", "1234"], [], ["/"], ["s"], ["/x"], ["-s"], ["c"]):
            with self.subTest(arguments=arguments):
                self.assert_ends_without_a_window(self.session.start(self.scr, *arguments), 0)
                # Wine's launcher may return a moment before the Windows process is gone.
                self.session.wait_for(lambda: not self.session.running("zunk.scr"), 5,
                                      "zunk.scr still runs")

    def test_a_second_copy_ends_at_once_and_the_first_goes_on(self):
        first = self.session.start(self.scr, "/c")
        self.session.wait_for(lambda: self.session.program_windows(), 60, "no dialog appeared")
        time.sleep(0.5)
        for arguments in (["/s"], ["/c"], ["/x"]):
            with self.subTest(arguments=arguments):
                self.assert_ends_without_a_window(self.session.start(self.scr, *arguments), 1)
                self.assertIsNone(first.poll(), "the first copy ended")
        window = self.session.program_windows()[0]
        self.session.xdotool("windowfocus", "--sync", window)
        time.sleep(0.5)
        self.session.xdotool("key", "alt+F4")
        self.session.wait_for(lambda: first.poll() is not None, 10, "the first copy did not end")

    def test_of_two_copies_started_together_one_runs(self):
        copies = [self.session.start(self.scr, "/c") for _ in range(2)]
        self.session.wait_for(
            lambda: any(c.poll() is not None for c in copies) and self.session.program_windows(),
            60, "neither copy ended, or the other showed no dialog")
        time.sleep(1)
        self.assertEqual([c.poll() is None for c in copies].count(True), 1,
                         "not exactly one copy runs")
        self.assertEqual(len(self.session.program_windows()), 1)
        self.session.xdotool("windowfocus", "--sync", self.session.program_windows()[0])
        time.sleep(0.5)
        self.session.xdotool("key", "alt+F4")
        self.session.wait_for(lambda: all(c.poll() is not None for c in copies), 10,
                              "the running copy did not end")


def main():
    need("Xvfb", "wine", "xdotool")
    StartModesOnWine.scr = sys.argv[1]
    unittest.main(argv=sys.argv[:1], verbosity=2)


if __name__ == "__main__":
    main()
