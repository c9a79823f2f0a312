"""The start modes scenario (tests/scenarios/start_modes.py) for the native zunk on Xvfb, and
the native single-copy lock: it goes with the copy that held it, however that copy ends, a copy
without a runtime folder and one with it keep each other out, and a folder in the lock's place
does not let a second copy run; where no lock can be had, zunk says so
and does not start at all.

usage: linux_start_modes_test.py ZUNK
"""

import os
import signal
import sys
import time

from harness.session import need
from scenarios import start_modes
from x_session import XSession


class LockOnX(start_modes.StartModesCase):
    def test_a_second_copy_ends_at_once_when_a_folder_has_the_locks_name(self):
        taken = os.path.join(self.session.env["XDG_RUNTIME_DIR"], "zunk-instance.lock")
        if os.path.exists(taken):
            os.remove(taken)  # what an earlier copy locked
        os.mkdir(taken)
        try:
            first = self.open_dialog()
            self.assert_ends_without_a_window(self.session.zunk("/s"))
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
            deadline = time.monotonic() + self.session.at_once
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

    def test_copies_with_and_without_a_runtime_folder_keep_each_other_out(self):
        # As from cron or a plain ssh session: no runtime folder, the same home.
        with_runtime = dict(self.session.env)
        without = {name: value for name, value in with_runtime.items()
                   if name != "XDG_RUNTIME_DIR"}
        try:
            for first, second in ((with_runtime, without), (without, with_runtime)):
                with self.subTest(first_has_runtime="XDG_RUNTIME_DIR" in first):
                    self.session.env.clear()
                    self.session.env.update(first)
                    dialog = self.open_dialog()
                    self.session.env.clear()
                    self.session.env.update(second)
                    self.assert_ends_without_a_window(self.session.zunk("/s"))
                    self.assertIsNone(dialog.poll(), "the first copy ended")
                    self.close_dialog(dialog)
        finally:
            self.session.env.clear()
            self.session.env.update(with_runtime)

    def test_the_lock_goes_with_its_copy_however_it_ends(self):
        ends = {
            "a key": lambda saver: self.session.keys("Escape"),
            "a kill": lambda saver: saver.send_signal(signal.SIGKILL),
        }
        for way, end in ends.items():
            with self.subTest(way):
                saver = self.session.zunk("/s")
                self.session.wait_window(saver)
                end(saver)
                saver.wait(timeout=5)
                self.close_dialog(self.open_dialog())


def main():
    need("Xvfb", "xdotool", "xrdb")
    zunk = sys.argv[1]
    return start_modes.run(lambda width, height: XSession(zunk, width, height), LockOnX)


if __name__ == "__main__":
    sys.exit(main())
