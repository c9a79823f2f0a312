"""icon-png from outside: from the application icon it writes the hicolor theme's PNGs at 16, 32,
48, 64, 128 and 256 pixels, each from the icon's one 32x32 image in whole-pixel steps, so that
none is blurred: the 32 is that image, a larger one each pixel as a square (the 48 as the 32 on
a transparent frame), the 16 each 2x2 block as one pixel; and a file that is no icon is refused.

usage: icon_png_test.py ICON_PNG ICON_FILE
"""

import os
import subprocess
import sys
import tempfile
import unittest

from harness.pointer_image import icon_image

# size: (pixels a side of each of the icon's pixels, the transparent frame's width)
MULTIPLES = {32: (1, 0), 48: (1, 8), 64: (2, 0), 128: (4, 0), 256: (8, 0)}


def rgba(png):
    """{(x, y): (r, g, b)} of the opaque pixels, and the size."""
    size = int(subprocess.run(["identify", "-format", "%w", png], capture_output=True, text=True,
                              check=True).stdout)
    raw = subprocess.run(["convert", png, "-depth", "8", "rgba:-"], capture_output=True,
                         check=True).stdout
    pixels = {}
    for at in range(0, len(raw), 4):
        if raw[at + 3]:
            pixels[((at // 4) % size, (at // 4) // size)] = tuple(raw[at:at + 3])
    return pixels, size


def halved(pixels):
    """Each 2x2 block as one pixel: opaque where two or more are, in their most common colour,
    the darker on a tie."""
    half = {}
    for y in range(16):
        for x in range(16):
            block = [pixels[(2 * x + dx, 2 * y + dy)] for dy in (0, 1) for dx in (0, 1)
                     if (2 * x + dx, 2 * y + dy) in pixels]
            if len(block) >= 2:
                half[(x, y)] = max(block, key=lambda colour: (block.count(colour), -sum(colour)))
    return half


class IconPng(unittest.TestCase):
    tool = icon = None

    @classmethod
    def setUpClass(cls):
        cls.folder = tempfile.TemporaryDirectory()
        cls.theme = os.path.join(cls.folder.name, "hicolor")
        subprocess.run([cls.tool, cls.icon, cls.theme, "zunk"], check=True)
        cls.source = icon_image(cls.icon)

    @classmethod
    def tearDownClass(cls):
        cls.folder.cleanup()

    def png(self, size):
        return rgba(os.path.join(self.theme, f"{size}x{size}", "apps", "zunk.png"))

    def test_writes_the_six_sizes_and_nothing_else(self):
        written = sorted(os.path.relpath(os.path.join(folder, name), self.theme)
                         for folder, _, names in os.walk(self.theme) for name in names)
        self.assertEqual(written, sorted(f"{size}x{size}/apps/zunk.png"
                                         for size in (16, 32, 48, 64, 128, 256)))

    def test_each_size_is_the_icon_in_whole_pixel_steps(self):
        for size, (factor, frame) in MULTIPLES.items():
            with self.subTest(size=size):
                expected = {(frame + factor * x + dx, frame + factor * y + dy): colour
                            for (x, y), colour in self.source.items()
                            for dy in range(factor) for dx in range(factor)}
                self.assertEqual(self.png(size), (expected, size))

    def test_the_16_is_each_2x2_block_of_the_32_as_one_pixel(self):
        self.assertEqual(self.png(16), (halved(self.source), 16))

    def test_a_file_that_is_no_icon_is_refused(self):
        bad = os.path.join(self.folder.name, "bad.ico")
        with open(bad, "wb") as file:
            file.write(b"not an icon")
        done = subprocess.run([self.tool, bad, os.path.join(self.folder.name, "out"), "zunk"],
                              capture_output=True, text=True)
        self.assertEqual(done.returncode, 1)
        self.assertIn("bad.ico", done.stderr)
        self.assertFalse(os.path.exists(os.path.join(self.folder.name, "out")))


def main():
    IconPng.tool, IconPng.icon = sys.argv[1:3]
    unittest.main(argv=sys.argv[:1], verbosity=2)


if __name__ == "__main__":
    main()
