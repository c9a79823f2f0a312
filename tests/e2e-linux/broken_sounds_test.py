"""The native zunk /s with sound files beside it that are no whole wave files: empty, a header
alone, cut in half, a header that claims 4 GiB, and a well-formed one too large to be a sound.
Each press is silent, and the play goes on and ends as ever: a press on the background, then the
swat of the lone critter, which ends the program. A player that waits on a file it can never
finish would keep the full-screen window, and the keyboard, for good.

usage: broken_sounds_test.py ZUNK SOUNDS_FOLDER
"""

import os
import shutil
import struct
import sys
import time
import unittest

from harness.critter_on_screen import critter_centre, dark_red
from harness.session import need
from x_session import XSession


def header(data_size):
    """A 16-bit mono PCM header at 22050 Hz for that many bytes of samples."""
    return (b"RIFF" + struct.pack("<I", 36 + data_size) + b"WAVEfmt " +
            struct.pack("<IHHIIHH", 16, 1, 1, 22050, 44100, 2, 16) + b"data" +
            struct.pack("<I", data_size))


class BrokenSoundsOnX(unittest.TestCase):
    zunk = sounds = None

    def broken(self, path, kind):
        good = open(os.path.join(self.sounds, os.path.basename(path)), "rb").read()
        with open(path, "wb") as file:
            if kind == "a header alone":
                file.write(good[:20])
            elif kind == "cut in half":
                file.write(good[:len(good) // 2])
            elif kind == "a header claiming 4 GiB":
                file.write(header(0xFFFFFF00))
            elif kind == "1 GiB of samples":
                file.write(header(1 << 30))
                file.truncate(44 + (1 << 30))

    def test_a_broken_sound_is_silence_and_the_play_goes_on(self):
        kinds = ("empty", "a header alone", "cut in half", "a header claiming 4 GiB",
                 "1 GiB of samples")
        with XSession(self.zunk, 800, 600) as session:
            session.paint_desktop()
            # A copy of its own, whose sounds lie beside it.
            folder = os.path.join(session.root, "program")
            os.mkdir(folder)
            session.program = shutil.copy(self.zunk, folder)
            for kind in kinds:
                with self.subTest(kind=kind):
                    for name in ("bom.wav", "pon.wav"):
                        self.broken(os.path.join(folder, name), kind)
                    self.play(session)

    def play(self, session):
        saver = session.start("/s")
        session.wait_window(saver)
        red = []
        session.wait_for(lambda: red.extend(dark_red(session.screenshot())) or red, 10,
                         "no critter appeared")
        far = (600 if red[0][0] < 400 else 100, 450 if red[0][1] < 300 else 100)
        session.xdotool("mousemove", *map(str, far), "click", "1")
        deadline = time.monotonic() + 30
        while saver.poll() is None and time.monotonic() < deadline:
            session.click_held_still(saver, critter_centre)
            time.sleep(0.5)  # the program's time to take the press and end
        if saver.poll() is None:
            session.end_programs()
            self.fail("the swat after a silent press did not end the play")
        self.assertEqual(saver.returncode, 0)
        heard = [line.rsplit("/", 1)[-1] for line in XSession.log(saver).splitlines()
                 if line.startswith("zunk.sound: ")]
        self.assertEqual(heard[0], "bom.wav")
        self.assertEqual(heard[-1], "pon.wav")


def main():
    need("Xvfb", "xdotool", "xrdb", "import", "convert", "display")
    BrokenSoundsOnX.zunk, BrokenSoundsOnX.sounds = sys.argv[1:3]
    unittest.main(argv=sys.argv[:1], verbosity=2)


if __name__ == "__main__":
    main()
