"""zunk.scr installed in a folder whose path is longer than the system's file calls take: the
spray sound is still found beside the program, by the short form of that folder.

usage: deep_folder_test.py DIST_FOLDER
"""
import os
import shutil
import subprocess
import sys
import time

from harness.critter_on_screen import dark_red
from harness.session import need
from wine_session import WineSession

DIST = sys.argv[1]


def main():
    need("wine", "Xvfb", "xdotool")
    with WineSession(1024, 768) as session:
        deep = os.path.join(session.prefix, "drive_c", *["a deep install folder %02d" % k
                                                         for k in range(12)])
        os.makedirs(deep, exist_ok=True)
        for name in ("zunk.scr", "pon.wav", "bom.wav"):
            shutil.copy(os.path.join(DIST, name), deep)
        # Wine's trace of the sound calls shows which file each press asked for and whether it
        # could be opened; no sound device is needed for that.
        program = session.start(os.path.join(deep, "zunk.scr"), "/s",
                                env=dict(session.env, WINEDEBUG="trace+winmm"),
                                stderr=subprocess.PIPE)
        session.wait_for(session.program_windows, 60, "no play window appeared")
        session.wait_for(lambda: dark_red(session.screenshot()), 30, "no critter appeared")
        session.xdotool("mousemove", "700", "500", "mousedown", "1")
        time.sleep(0.5)  # the button held down a while, as a user holds it
        session.xdotool("mouseup", "1")
        time.sleep(0.5)  # and a user's pause before the key
        session.xdotool("key", "a")
        trace = program.communicate(timeout=30)[1].decode(errors="replace")
    played = [line for line in trace.splitlines()
              if "Done playing" in line and line.split("=L\"", 1)[-1].startswith("C:\\\\")]
    opened = any("ckid=data" in line for line in trace.splitlines())
    failures = []
    if not any("bom.wav" in line for line in played):
        failures.append("the spray sound was not asked for by a path the trace shows whole: %r"
                        % played[:2])
    if not opened:
        failures.append("the sound file could not be opened")
    for failure in failures:
        print("FAILED:", failure)
    print("%d passed, %d failed" % (0 if failures else 1, 1 if failures else 0))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
