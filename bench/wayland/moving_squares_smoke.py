"""The reference client under a headless sway: one full-screen opaque window of pink and dark
squares only, which moves from frame to frame, and a key ends it with status 0. Skipped with one
line without sway, swaymsg, grim or wtype.

usage: moving_squares_smoke.py MOVING_SQUARES
"""

import shutil
import subprocess
import sys
import tempfile
import time
import unittest

from harness.compositor import Sway
from harness.session import wait_for

WIDTH, HEIGHT = 640, 480
COLOURS = {(255, 192, 192), (32, 32, 32)}  # the background, the squares
TOOLS = ("sway", "swaymsg", "grim", "wtype")


def colours(screen):
    return {screen.pixel(x, y) for y in range(0, HEIGHT, 3) for x in range(0, WIDTH, 3)}


class MovingSquares(unittest.TestCase):
    def test_full_screen_opaque_moving_and_ended_by_a_key(self):
        with tempfile.TemporaryDirectory(prefix="zunk-moving-squares-") as folder:
            sway = Sway(folder, WIDTH, HEIGHT, background="#0000ff")
            sway.start()
            try:
                process = subprocess.Popen([PROGRAM], env=sway.client_env())
                try:
                    self._check(sway, process)
                finally:
                    if process.poll() is None:
                        process.kill()
                        process.wait()
            finally:
                sway.stop()

    def _check(self, sway, process):
        wait_for(lambda: sway.windows(process.pid), 10, "no window appeared")
        # The compositor's blue shows nowhere, and nothing but the window's two colours.
        wait_for(lambda: colours(sway.screenshot()) <= COLOURS, 10,
                 "the window does not cover the output in its colours alone")
        first = sway.screenshot()
        self.assertEqual(colours(first), COLOURS)
        time.sleep(0.1)
        self.assertNotEqual(sway.screenshot().rgb, first.rgb, "the squares did not move")
        sway.key("space")
        self.assertEqual(process.wait(timeout=10), 0)


if __name__ == "__main__":
    PROGRAM = sys.argv.pop(1)
    missing = [tool for tool in TOOLS if shutil.which(tool) is None]
    if missing:
        print(f"skipped: {' '.join(missing)} not found", file=sys.stderr)
        sys.exit(0)
    unittest.main()
