"""The settings dialog's design data the end-to-end tests read (tests/harness/dialog_design.json)
is what zunk-sim --dialog-design prints from the program's own.

usage: dialog_design_test.py ZUNK_SIM DESIGN_JSON
"""

import json
import subprocess
import sys


def main():
    zunk_sim, committed = sys.argv[1:3]
    printed = json.loads(subprocess.run([zunk_sim, "--dialog-design"], capture_output=True,
                                        text=True, check=True).stdout)
    with open(committed) as file:
        if json.load(file) != printed:
            print(f"{committed} is out of step; write it again from: {zunk_sim} --dialog-design")
            return 1
    print("in step")
    return 0


if __name__ == "__main__":
    sys.exit(main())
