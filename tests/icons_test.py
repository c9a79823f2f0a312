"""icon-maker from outside: the committed icons are what it writes now from the pictures, and it
refuses a malformed map with a message that names the file and line.

usage: icons_test.py ICON_MAKER PICTURES_DIR ICONS_DIR
"""
import os
import subprocess
import sys
import tempfile

TOOL, PICTURES, ICONS = sys.argv[1:4]
failures = []


def check(condition, what):
    if not condition:
        failures.append(what)


def run(pictures, output):
    return subprocess.run([TOOL, pictures, output], capture_output=True, text=True, timeout=60)


def read(path):
    with open(path, "rb") as f:
        return f.read()


def in_step():
    with tempfile.TemporaryDirectory() as output:
        done = run(PICTURES, output)
        check(done.returncode == 0, "icon-maker failed: %s" % done.stderr.strip())
        made = sorted(os.listdir(output))
        committed = sorted(name for name in os.listdir(ICONS) if name.endswith(".ico"))
        check(made == committed, "made %s, committed %s" % (made, committed))
        for name in set(made) & set(committed):
            check(read(os.path.join(output, name)) == read(os.path.join(ICONS, name)),
                  "%s differs from what icon-maker writes now: run "
                  "icon-maker assets/pictures assets/icons and commit it" % name)


MAP = """size 2 2
bits 4
colour K 0 0 0 black
colour r 128 0 0 dark red
pixels
K.
rK
"""

# A change to the good map above, and what the message must say.
BAD_MAPS = [
    ("row too long", MAP.replace("rK\n", "rKK\n"), "x.txt: line 7: the row has 3 pixels, not 2"),
    ("row missing", MAP.replace("rK\n", ""), "x.txt: line 6: 1 rows, not 2"),
    ("row too many", MAP + "KK\n", "x.txt: line 8: more than 2 rows"),
    ("unknown symbol", MAP.replace("rK", "rX"), "line 7: unknown symbol 'X' in column 2"),
    ("no size", MAP.replace("size 2 2\n", ""), "no 'size' before the pixels"),
    ("bad depth", MAP.replace("bits 4", "bits 5"), "line 2: bits must be 4 or 8"),
    ("colour out of range", MAP.replace("128 0 0", "300 0 0"), "line 4: red must be a number"),
    ("symbol twice", MAP.replace("colour r", "colour K"), "line 4: symbol 'K' is given twice"),
    ("too many colours",
     MAP.replace("pixels", "\n".join("colour %s %d 1 1" % (chr(97 + k), k) for k in range(16))
                 + "\npixels"),
     "colours (black included) do not fit 4 bits per pixel"),
    ("no pixels", "size 2 2\nbits 4\n", "x.txt: no 'pixels' line"),
]


def refuses_bad_maps():
    for what, text, message in BAD_MAPS:
        with tempfile.TemporaryDirectory() as folder:
            with open(os.path.join(folder, "manifest.txt"), "w") as f:
                f.write("x.ico: x.txt\n")
            with open(os.path.join(folder, "x.txt"), "w") as f:
                f.write(text)
            done = run(folder, os.path.join(folder, "out"))
            check(done.returncode == 1, "%s: exit status %d" % (what, done.returncode))
            check(message in done.stderr, "%s: message %r" % (what, done.stderr.strip()))
            check(not os.path.exists(os.path.join(folder, "out", "x.ico")), "%s: wrote" % what)


in_step()
refuses_bad_maps()
for failure in failures:
    print("FAIL:", failure)
sys.exit(1 if failures else 0)
