"""CPU time of zunk.scr under Wine with 101 living critters, redrawing only the changed
rectangles, against the same program redrawing its whole play surface after every tick.

usage: repaint_cpu.py ZUNK_SCR WHOLE_REPAINT_SCR [SECONDS [ROUNDS [WIDTHxHEIGHT]]]

Each round runs both programs for SECONDS each, one after the other, and reads the process's own
user and system time from /proc just before a key ends it. Prints each run and the median ratio.
"""

import os
import statistics
import sys
import time

sys.path[:0] = [os.path.join(os.path.dirname(__file__), "..", "..", "tests", name)
                for name in ("e2e", "")]
sys.path.insert(0, os.path.join(os.path.dirname(__file__), ".."))
from proc_stats import command_name, cpu_seconds  # noqa: E402
from side_by_side import SETTINGS  # noqa: E402
from wine_session import WineSession  # noqa: E402


def run_once(session, program, seconds):
    process = session.start(program, "/s")
    window = session.wait_window("Form1")
    start = time.monotonic()
    pid = process.pid  # wine's launchers exec one another: the pid ends up the program's own
    time.sleep(seconds)
    assert command_name(pid) == os.path.basename(program)[:15], "not the program's process"
    used = cpu_seconds(pid)
    wall = time.monotonic() - start
    session.key(window, "space")
    process.wait(timeout=10)
    return used, wall


def main():
    changed, whole = sys.argv[1:3]
    seconds = float(sys.argv[3]) if len(sys.argv) > 3 else 10
    rounds = int(sys.argv[4]) if len(sys.argv) > 4 else 3
    width, height = (int(n) for n in (sys.argv[5] if len(sys.argv) > 5 else "1920x1080").split("x"))
    ratios = []
    with WineSession(width, height) as session:
        with open(os.path.join(session.windows_dir(), "ZUNK.ini"), "wb") as settings:
            settings.write(SETTINGS)
        for round_number in range(1, rounds + 1):
            a, wall_a = run_once(session, changed, seconds)
            b, wall_b = run_once(session, whole, seconds)
            ratios.append(a / b)
            print(f"round {round_number}: changed rectangles {a:.2f} s CPU in {wall_a:.1f} s, "
                  f"whole surface {b:.2f} s CPU in {wall_b:.1f} s, ratio {a / b:.3f}")
    print(f"median ratio (changed rectangles / whole surface): {statistics.median(ratios):.3f}")


if __name__ == "__main__":
    main()
