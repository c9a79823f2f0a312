"""Runs zunk /s on a private Xvfb over a test desktop for a few seconds; saves a screenshot of it
and ends it with a key.

usage: show_saver.py ZUNK SCREENSHOT_PNG [SECONDS]
"""

import os
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path[:0] = [os.path.join(HERE, "..", "tests", name) for name in ("e2e-linux", "")]
from x_session import XSession  # noqa: E402


def main():
    zunk, png = sys.argv[1:3]
    seconds = float(sys.argv[3]) if len(sys.argv) > 3 else 5
    os.makedirs(os.path.dirname(os.path.abspath(png)), exist_ok=True)
    with XSession(os.path.abspath(zunk), 1024, 768) as session:
        session.paint_desktop()
        saver = session.start("/s")
        session.wait_window(saver)
        time.sleep(seconds)
        session.screenshot(png)
        session.keys("space")
        saver.wait(timeout=10)
    print(f"zunk ran for {seconds:g} s; screenshot: {png}")


if __name__ == "__main__":
    main()
