"""The play screen's sounds in assets/sounds/.

sounds_test.py SOUNDS_DIR checks the files themselves: well-formed 16-bit mono PCM, short, not
clipped, silent at both ends, a hit that dies at once and a spray that hisses.
sounds_test.py SOUNDS_DIR SOUND_MAKER checks the files are what sound-maker writes now.
"""
import math
import os
import struct
import subprocess
import sys
import tempfile

RATE = 22050
NAMES = ("pon.wav", "bom.wav")
failures = []


def check(condition, what):
    if not condition:
        failures.append(what)


def read_samples(folder, name):
    """The samples, after checking the one header layout the game's files use."""
    with open(os.path.join(folder, name), "rb") as f:
        data = f.read()
    if len(data) < 44:
        check(False, "%s: %d bytes, too short for a header" % (name, len(data)))
        return []
    riff, riff_size, wave, fmt, fmt_size = struct.unpack_from("<4sI4s4sI", data, 0)
    header = struct.unpack_from("<HHIIHH4sI", data, 20)
    check((riff, riff_size, wave) == (b"RIFF", len(data) - 8, b"WAVE"), "%s: RIFF header" % name)
    check((fmt, fmt_size) == (b"fmt ", 16), "%s: format chunk" % name)
    check(header[:6] == (1, 1, RATE, RATE * 2, 2, 16), "%s: format %s" % (name, header[:6]))
    check(header[6:] == (b"data", len(data) - 44), "%s: data chunk %s" % (name, header[6:]))
    count = (len(data) - 44) // 2
    return list(struct.unpack_from("<%dh" % count, data, 44))


def rms(samples):
    return math.sqrt(sum(s * s for s in samples) / max(1, len(samples)))


def windows(samples, seconds):
    size = int(seconds * RATE)
    return [samples[i : i + size] for i in range(0, len(samples), size)]


def check_contents(folder):
    sounds = {name: read_samples(folder, name) for name in NAMES}
    edge = RATE // 1000  # 1 ms
    for name, samples in sounds.items():
        if not samples:
            check(False, "%s: no samples" % name)
            continue
        check(len(samples) < RATE, "%s: %.3f s, not under a second" % (name, len(samples) / RATE))
        peak = max(abs(s) for s in samples)
        # A sample at +-32767 or -32768 was most likely clipped.
        check(peak < 32767, "%s: peak %d at full scale" % (name, peak))
        check(peak > 8000, "%s: peak %d, too quiet" % (name, peak))
        # A sound that starts or stops away from zero clicks.
        start, end = max(abs(s) for s in samples[:edge]), max(abs(s) for s in samples[-5 * edge :])
        check(start < 1024, "%s: first millisecond reaches %d" % (name, start))
        check(end < 1024, "%s: last 5 ms reach %d" % (name, end))

    pon, bom = sounds["pon.wav"], sounds["bom.wav"]
    if not pon or not bom:
        return
    check(len(pon) < len(bom), "pon (%d samples) not shorter than bom (%d)" % (len(pon), len(bom)))

    energy = sum(s * s for s in pon)
    early = sum(s * s for s in pon[: RATE // 20])
    share = early / max(1, energy)
    check(share > 0.8, "pon: first 50 ms hold only %.2f of the energy" % share)

    # A hiss crosses zero every few samples; a tone as low as a hit's, rarely.
    crossings = sum(1 for a, b in zip(bom, bom[1:]) if (a < 0) != (b < 0)) / (len(bom) - 1)
    check(crossings > 0.25, "bom: %.3f zero crossings a sample, not noise" % crossings)
    # The spray holds before it fades: no dying away like the hit.
    loudness = [rms(w) for w in windows(bom, 0.05)]
    held = loudness[len(loudness) // 10 : len(loudness) // 2]
    shown = [round(x) for x in loudness]
    check(min(held) > 0.5 * max(loudness), "bom: not held, 50-ms loudness %s" % shown)


def check_in_step(folder, maker):
    with tempfile.TemporaryDirectory() as out:
        done = subprocess.run([maker, out], capture_output=True, text=True, timeout=60)
        check(done.returncode == 0, "sound-maker: exit %d, %s" % (done.returncode, done.stderr))
        for name in NAMES:
            made_path = os.path.join(out, name)
            if not os.path.exists(made_path):
                check(False, "sound-maker wrote no %s" % name)
                continue
            with open(made_path, "rb") as f:
                made = f.read()
            with open(os.path.join(folder, name), "rb") as f:
                committed = f.read()
            differ = next((i for i, (a, b) in enumerate(zip(made, committed)) if a != b),
                          min(len(made), len(committed)))
            check(
                made == committed,
                "%s: sound-maker writes %d bytes, assets/sounds has %d, first difference at %s;"
                " run sound-maker assets/sounds" % (name, len(made), len(committed), differ),
            )


if len(sys.argv) == 2:
    check_contents(sys.argv[1])
elif len(sys.argv) == 3:
    check_in_step(sys.argv[1], sys.argv[2])
else:
    sys.exit("usage: sounds_test.py SOUNDS_DIR [SOUND_MAKER]")

for failure in failures:
    print("FAILED:", failure)
print("%d passed, %d failed" % (0 if failures else 1, 1 if failures else 0))
sys.exit(1 if failures else 0)
