"""Runs zunk.scr /s under Wine on a private Xvfb, over the test desktop that DESKTOP_EXE paints,
for a few seconds; saves a screenshot of it and ends it with a key.

usage: show_saver.py ZUNK_SCR DESKTOP_EXE SCREENSHOT_PNG [SECONDS]
"""

import os
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "tests", "e2e"))
from wine_session import WineSession  # noqa: E402


def main():
    scr, desktop, png = sys.argv[1:4]
    seconds = float(sys.argv[4]) if len(sys.argv) > 4 else 5
    with WineSession(1024, 768) as session:
        session.start(desktop)
        session.wait_window("Desktop pattern")
        time.sleep(1)
        saver = session.start(scr, "/s")
        window = session.wait_window("Form1")
        time.sleep(seconds)
        session.screenshot(png)
        session.key(window, "space")
        saver.wait(timeout=10)
    print(f"zunk.scr ran for {seconds:g} s; screenshot: {png}")


if __name__ == "__main__":
    main()
