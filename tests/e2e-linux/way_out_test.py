"""The native zunk never leaves a screen the user cannot leave: with the keyboard held by another
client when the saver starts, the first key after that client lets go ends it, and a saver that
cannot have the keyboard at all ends by itself with one line on standard error; a window
destroyed by another client ends the program, as its close box would; and where the system gives
too few files to run with, the program says so and shows nothing.

usage: way_out_test.py ZUNK
"""

import resource
import sys
import time
import unittest

from harness.session import need
from x_session import XSession

PATIENCE = 5  # how long the saver waits for a held keyboard


class WayOutOnX(unittest.TestCase):
    zunk = None

    @classmethod
    def setUpClass(cls):
        cls.session = XSession(cls.zunk, 800, 600).__enter__()

    @classmethod
    def tearDownClass(cls):
        cls.session.__exit__(None, None, None)

    def tearDown(self):
        self.session.end_programs()

    def assert_ended(self, process, seconds, status):
        self.session.wait_for(lambda: process.poll() is not None, seconds, "it did not end")
        self.assertEqual(process.returncode, status)
        self.assertEqual(self.session.windows(process), [])

    def assert_one_line(self, process, start):
        lines = XSession.log(process).splitlines()
        self.assertEqual(len(lines), 1, lines)
        self.assertTrue(lines[0].startswith(start), lines[0])

    def test_a_key_ends_the_saver_once_another_client_lets_the_keyboard_go(self):
        holder = self.session.hold_keyboard()
        try:
            saver = self.session.start("/s")
            self.session.wait_window(saver)
            time.sleep(1)  # a while with the keyboard held, which the saver keeps asking for
        finally:
            holder.release()
        self.session.drop_focus()
        time.sleep(0.5)  # the saver's next try at the keyboard, which nothing shows from outside
        self.session.keys("a")
        self.assert_ended(saver, 5, 0)

    def test_a_saver_that_cannot_have_the_keyboard_ends_by_itself(self):
        holder = self.session.hold_keyboard()
        try:
            saver = self.session.start("/s")
            self.session.wait_window(saver)
            self.assert_ended(saver, PATIENCE + 10, 1)
        finally:
            holder.release()
        self.assert_one_line(saver, "zunk: another program holds the keyboard")


    def test_a_window_destroyed_by_another_client_ends_the_program(self):
        for arguments in (["/s"], ["/c"]):
            with self.subTest(arguments=arguments):
                program = self.session.start(*arguments)
                window = self.session.wait_window(program)
                self.session.xdotool("windowclose", window)
                self.assert_ended(program, 5, 0)
                # It took its lock with it: the next copy runs.
                self.session.wait_window(self.session.start("/c"))
                self.session.end_programs()


    def test_too_few_files_to_run_with_end_it_with_one_line(self):
        def few_files():
            resource.setrlimit(resource.RLIMIT_NOFILE, (8, 8))
        for arguments in (["/s"], ["/c"]):
            with self.subTest(arguments=arguments):
                program = self.session.start(*arguments, preexec_fn=few_files)
                self.assert_ended(program, 5, 1)
                self.assert_one_line(program, "zunk: only 8 files may be open at once")

    def test_a_low_limit_that_may_be_raised_is_raised(self):
        def few_files_at_first():
            resource.setrlimit(resource.RLIMIT_NOFILE, (8, 4096))
        saver = self.session.start("/s", preexec_fn=few_files_at_first)
        self.session.wait_window(saver)
        time.sleep(0.5)  # a user's pause before the key
        self.session.drop_focus()
        self.session.keys("a")
        self.assert_ended(saver, 5, 0)


def main():
    need("Xvfb", "xdotool", "xrdb")
    WayOutOnX.zunk = sys.argv[1]
    unittest.main(argv=sys.argv[:1], verbosity=2)


if __name__ == "__main__":
    main()
