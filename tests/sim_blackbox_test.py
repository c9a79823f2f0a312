"""zunk-sim seen from outside: its trace lines, a prepared settings file and its errors."""
import json
import os
import subprocess
import sys
import tempfile

SIM = sys.argv[1]
failures = []


def check(condition, what):
    if not condition:
        failures.append(what)


def run(*args):
    done = subprocess.run([SIM, *args], capture_output=True, text=True, timeout=60)
    return done.returncode, [json.loads(line) for line in done.stdout.splitlines()], done.stderr


def empty_slot(slot):
    return slot == [0, 0, 0, 0, 0, 0, 0, 0, "Image2(0)"]


# No settings file: one critter, measured on tick 1, moved and shown on ticks 2 and 3.
code, lines, _ = run("--trace", "--ticks", "3", "/s")
check(code == 0, "exit status %d" % code)
check([line["tick"] for line in lines] == [1, 2, 3], "tick numbers")
first = lines[0]
check((first["started"], first["maxx"], first["maxy"]) == (1, 1024, 768), "tick 1 extent")
check(first["slots"][0] == [1, 0, 0, 0, 0, 0, 0, 0, "Image2(0)"], "tick 1 slot 0")
check(lines[1]["slots"][0] == [1, 1, -9, 0, 1, 1, -15, -25, "Image3(0)"], "tick 2 slot 0")
check(lines[2]["slots"][0] == [1, 1, 759, 0, 2, 1, -15, 743, "Image4(0)"], "tick 3 slot 0")
check(all(len(line["slots"]) == 101 for line in lines), "101 slots")
check(all(empty_slot(s) for line in lines for s in line["slots"][1:]), "other slots empty")

# A prepared file: speed 5, slots 0 to 20, breeding at once.
with tempfile.TemporaryDirectory() as windir:
    with open(os.path.join(windir, "ZUNK.ini"), "wb") as f:
        f.write(b" 5 \r\n 5 \r\n 20 \r\n 1 \r\n")
    code, lines, _ = run("--windir", windir, "--trace", "--ticks", "2", "--", "/S")
    slots = lines[1]["slots"]
    check(code == 0, "prepared: exit status")
    check(slots[0][:5] == [1, 1, -4, 0, 1], "prepared: slot 0 steps 5 north: %s" % slots[0])
    check([s[0] for s in slots] == [1] * 21 + [0] * 80, "prepared: slots 0 to 20 alive")
    check(all(s[5] == 1 for s in slots[:21]), "prepared: the new critters are shown")

code, lines, _ = run("--screen", "1280x1024", "--dpi", "120", "--trace", "--ticks", "1", "/s")
check((lines[0]["maxx"], lines[0]["maxy"]) == (1280, 1024), "screen option")

# Any other start ends at once; the runner stops delivering ticks.
code, lines, _ = run("--trace", "--ticks", "5", "/x")
check(code == 0 and lines == [], "other start: %d %s" % (code, lines))

for bad in (["--ticks"], ["--screen", "big"], ["--what"], ["--dpi", "0"]):
    code, lines, err = run(*bad)
    check(code == 2, "%s: exit status %d" % (bad, code))
    check(len(err.splitlines()) == 1, "%s: one line of error, got %r" % (bad, err))

for failure in failures:
    print("FAILED:", failure)
print("%d passed, %d failed" % (0 if failures else 1, 1 if failures else 0))
sys.exit(1 if failures else 0)
