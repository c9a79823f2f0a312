"""zunk-sim seen from outside: its trace lines, a prepared settings file, the input it delivers,
the settings window and its errors."""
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

# A start that ends at once says so and nothing else; the runner stops delivering ticks.
for args in (["--trace", "--ticks", "5", "/x"], ["/x"], ["--running", "/s"],
             ["--running", "--trace", "--at", "0:key:1", "/s"]):
    code, lines, _ = run(*args)
    check(code == 0 and lines == [{"ended": True}], "%s: %d %s" % (args, code, lines))


def event(name, cursor, *sounds):
    return {"event": name, "cursor": cursor, "sounds": list(sounds)}


ENDED = {"ended": True}

# No settings file: the lone critter is shown from tick 2, at the top-left corner; slots 1 to 100
# stay hidden. Each event's line follows its tick; an event after the end, or past the last
# tick, is not delivered.
for args, expected in [
    (["--at", "2:press-critter:0"], [event("press-critter:0", "M_Icon(0)", "pon.wav"), ENDED]),
    (["--ticks", "3", "--at", "3:press-background", "--at", "3:release-background"],
     [event("press-background", "M_Icon(1)", "bom.wav"), event("release-background", "M_Icon(0)")]),
    (["--ticks", "2", "--at", "2:press-critter:5"],
     [event("press-critter:5", "M_Icon(1)", "bom.wav")]),
    (["--ticks", "2", "--at", "1:press-critter:0"],
     [event("press-critter:0", "M_Icon(1)", "bom.wav")]),
    (["--at", "0:key:32", "--at", "0:press-background", "--at", "1:key:1"],
     [event("key:32", "M_Icon(0)"), ENDED]),
    (["--ticks", "2", "--at", "3:key:32"], []),
]:
    code, lines, err = run(*args, "/s")
    check(code == 0 and err == "", "%s: exit status %d, %r" % (args, code, err))
    check(lines == expected, "%s: %s" % (args, lines))

code, lines, _ = run("--trace", "--ticks", "1", "--at", "1:release-background",
                     "--at", "0:press-background", "/s")
check([line.get("tick", line.get("event")) for line in lines] ==
      ["press-background", 1, "release-background"], "events around ticks: %s" % lines)

# The play surface wholly under the critter leaves no place for a background press.
code, lines, err = run("--screen", "1x1", "--ticks", "2", "--at", "2:press-background", "/s")
check(code == 0 and lines == [] and len(err.splitlines()) == 1,
      "covered surface: %d %s %r" % (code, lines, err))

# 21 critters all born at the top-left corner on tick 2: a press on sprite 3 lands on sprite 20,
# drawn over it, which is reborn on tick 3 while sprite 3 walks on.
with tempfile.TemporaryDirectory() as windir:
    with open(os.path.join(windir, "ZUNK.ini"), "wb") as f:
        f.write(b" 5 \r\n 5 \r\n 20 \r\n 1 \r\n")
    code, lines, _ = run("--windir", windir, "--trace", "--ticks", "3",
                         "--at", "2:press-critter:3", "/s")
    check(lines[2] == event("press-critter:3", "M_Icon(0)", "pon.wav"), "stacked: %s" % lines[2])
    slots = lines[3]["slots"]
    check((slots[3][4], slots[20][4]) == (1, 0), "stacked: frames %s %s" % (slots[3], slots[20]))


def dialog_line(step, last_slot, breed_time):
    return {"dialog": {"HScroll1": step, "HScroll2": last_slot, "HScroll3": breed_time}}


def settings_run(settings, *args):
    """Runs settings mode in a Windows directory holding settings (None: no file); returns the
    exit status, the lines and the file's bytes afterwards (None: no file)."""
    with tempfile.TemporaryDirectory() as windir:
        path = os.path.join(windir, "ZUNK.ini")
        if settings is not None:
            with open(path, "wb") as f:
                f.write(settings)
        code, lines, _ = run("--windir", windir, *args, "/c")
        if not os.path.exists(path):
            return code, lines, None
        with open(path, "rb") as f:
            return code, lines, f.read()


# Settings mode shows the bars' values, then OK writes them, speed for both steps; cancel and the
# close box leave the file alone. Events are for the play window only.
PREPARED = b" 5 \r\n 7 \r\n 20 \r\n 3000 \r\n"
for settings, args, shown, after in [
    (None, [], dialog_line(10, 100, 2000), None),
    (None, ["--dialog", "ok"], dialog_line(10, 100, 2000), b" 10 \r\n 10 \r\n 100 \r\n 2000 \r\n"),
    (PREPARED, ["--dialog", "cancel", "--at", "0:key:32"], dialog_line(5, 20, 3000), PREPARED),
    (PREPARED, ["--dialog", "close"], dialog_line(5, 20, 3000), PREPARED),
    (PREPARED, ["--dialog", "ok"], dialog_line(5, 20, 3000), b" 5 \r\n 5 \r\n 20 \r\n 3000 \r\n"),
]:
    code, lines, written = settings_run(settings, *args)
    check(code == 0 and lines == [shown, ENDED], "settings %s: %d %s" % (args, code, lines))
    check(written == after, "settings %s: file %r" % (args, written))

# Screens and dots per inch the in-memory port cannot hold are bad options too.
for bad in (["--ticks"], ["--screen", "big"], ["--what"], ["--dpi", "0"], ["--at", "3:bogus"],
            ["--screen", "100000x100000"], ["--screen", "46341x46341"], ["--dpi", "100000"],
            ["--at", "x:key:1"], ["--at", "-1:key:1"], ["--at", "1:press-critter:101"],
            ["--at", "1:key:32768"], ["--at", "1:press-background:2"], ["--dialog", "maybe"],
            ["--at"]):
    code, lines, err = run(*bad)
    check(code == 2, "%s: exit status %d" % (bad, code))
    check(len(err.splitlines()) == 1, "%s: one line of error, got %r" % (bad, err))

for failure in failures:
    print("FAILED:", failure)
print("%d passed, %d failed" % (0 if failures else 1, 1 if failures else 0))
sys.exit(1 if failures else 0)
