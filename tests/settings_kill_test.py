"""The settings file survives a write cut short: zunk-sim's OK in settings mode killed at random
moments, over and over, always leaves ZUNK.ini whole, with its old text or its new one, and a
later write clears whatever the killed one left behind.

usage: settings_kill_test.py ZUNK_SIM [ROUNDS]
"""
import os
import random
import signal
import subprocess
import sys
import tempfile
import time

SIM = sys.argv[1]
ROUNDS = int(sys.argv[2]) if len(sys.argv) > 2 else 300
OLD = b" 5 \r\n 9 \r\n 50 \r\n 3000 \r\n"
NEW = b" 5 \r\n 5 \r\n 50 \r\n 3000 \r\n"  # what OK writes for the old file's values


def write_settings(windir):
    return subprocess.Popen([SIM, "--windir", windir, "--dialog", "ok", "/c"],
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def main():
    random.seed(7)
    failures = []
    with tempfile.TemporaryDirectory() as windir:
        settings = os.path.join(windir, "ZUNK.ini")
        started = time.monotonic()
        write_settings(windir).wait()
        whole_run = time.monotonic() - started
        seen = set()
        for round_number in range(ROUNDS):
            with open(settings, "wb") as file:
                file.write(OLD)
            program = write_settings(windir)
            time.sleep(random.uniform(0, whole_run * 1.5))
            program.send_signal(signal.SIGKILL)
            program.wait()
            with open(settings, "rb") as file:
                text = file.read()
            seen.add(text)
            if text not in (OLD, NEW):
                failures.append("round %d: ZUNK.ini holds %r" % (round_number, text))
        with open(settings, "wb") as file:
            file.write(OLD)
        write_settings(windir).wait()
        if sorted(os.listdir(windir)) != ["ZUNK.ini"]:
            failures.append("left behind after a whole write: %s" % sorted(os.listdir(windir)))
        if seen != {OLD, NEW}:
            print("note: the kills saw only %s" % sorted(seen))
    for failure in failures[:10]:
        print("FAILED:", failure)
    print("%d passed, %d failed" % (0 if failures else 1, 1 if failures else 0))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
