"""The native zunk's starts on Xvfb that end at once: a second copy, whatever its command line,
while one runs; and every command line other than /s and /c. None may show a window. The
single-copy lock goes with the copy that held it, however that copy ends, and a folder in the
lock's place does not let a second copy run; where no lock can be had, zunk says so and does not
start at all.

usage: linux_start_modes_test.py ZUNK
"""

import os
import signal
import sys
import time
import unittest

from harness.session import need
from x_session import XSession

AT_ONCE = 5


class StartModesOnX(unittest.TestCase):
    zunk = None

    @classmethod
    def setUpClass(cls):
        cls.session = XSession(cls.zunk, 1024, 768).__enter__()

    @classmethod
    def tearDownClass(cls):
        cls.session.__exit__(None, None, None)

    def tearDown(self):
        self.session.end_programs()

    def assert_ends_without_a_window(self, process):
        deadline = time.monotonic() + AT_ONCE
        while process.poll() is None and time.monotonic() < deadline:
            self.assertEqual(self.session.windows(process), [], "a window appeared")
            time.sleep(0.05)
        self.assertEqual(process.poll(), 0, "it did not end, or not well")

    def open_dialog(self):
        dialog = self.session.start("/c")
        self.session.wait_window(dialog)
        return dialog

    def close_dialog(self, dialog):
        self.session.close(self.session.windows(dialog)[0])
        dialog.wait(timeout=10)

    def test_every_other_command_line_ends_at_once(self):
        for arguments in (["/p", "1234"], [], ["/"], ["s"], ["/x"], ["-s"], ["c"]):
            with self.subTest(arguments=arguments):
                self.assert_ends_without_a_window(self.session.start(*arguments))

    def test_a_second_copy_ends_at_once_and_the_first_goes_on(self):
        first = self.open_dialog()
        for arguments in (["/s"], ["/c"], ["/x"]):
            with self.subTest(arguments=arguments):
                self.assert_ends_without_a_window(self.session.start(*arguments))
                self.assertIsNone(first.poll(), "the first copy ended")
                self.assertEqual(len(self.session.windows(first)), 1)
        self.close_dialog(first)

    def test_a_second_copy_ends_at_once_when_a_folder_has_the_locks_name(self):
        taken = os.path.join(self.session.env["XDG_RUNTIME_DIR"], "zunk-instance.lock")
        if os.path.exists(taken):
            os.remove(taken)  # what an earlier copy locked
        os.mkdir(taken)
        try:
            first = self.open_dialog()
            self.assert_ends_without_a_window(self.session.start("/s"))
            self.assertIsNone(first.poll(), "the first copy ended")
            self.close_dialog(first)
            self.assertTrue(os.path.isdir(taken))
        finally:
            os.rmdir(taken)

    def test_without_a_lock_of_its_own_it_says_so_and_does_not_start(self):
        # A runtime folder anybody may write in, and no home for a folder of the user's own.
        shared = os.path.join(self.session.root, "shared")
        os.mkdir(shared)
        os.chmod(shared, 0o1777)
        saved = dict(self.session.env)
        self.session.env.update(XDG_RUNTIME_DIR=shared, HOME="relhome")
        try:
            copy = self.session.start("/c", cwd=self.session.root)
            deadline = time.monotonic() + AT_ONCE
            while copy.poll() is None and time.monotonic() < deadline:
                self.assertEqual(self.session.windows(copy), [], "a window appeared")
                time.sleep(0.05)
            self.assertNotIn(copy.poll(), (None, 0), "it did not end, or ended as if well")
            self.assertEqual(self.session.log(copy),
                             f"zunk: cannot take the single-copy lock in {shared}: others may use "
                             "it, and no home folder\n")
            self.assertEqual(os.listdir(shared), [])
        finally:
            self.session.env.clear()
            self.session.env.update(saved)

    def test_of_two_copies_started_together_one_runs(self):
        copies = [self.session.start("/c") for _ in range(2)]
        self.session.wait_for(
            lambda: any(c.poll() is not None for c in copies)
            and any(self.session.windows(c) for c in copies),
            30, "neither copy ended, or the other showed no dialog")
        time.sleep(1)
        running = [c for c in copies if c.poll() is None]
        self.assertEqual(len(running), 1, "not exactly one copy runs")
        self.close_dialog(running[0])

    def test_the_lock_goes_with_its_copy_however_it_ends(self):
        ends = {
            "a key": lambda saver: self.session.keys("Escape"),
            "a kill": lambda saver: saver.send_signal(signal.SIGKILL),
        }
        for way, end in ends.items():
            with self.subTest(way):
                saver = self.session.start("/s")
                self.session.wait_window(saver)
                end(saver)
                saver.wait(timeout=5)
                self.close_dialog(self.open_dialog())


def main():
    need("Xvfb", "xdotool", "xrdb")
    StartModesOnX.zunk = sys.argv[1]
    unittest.main(argv=sys.argv[:1], verbosity=2)


if __name__ == "__main__":
    main()
