"""The end-to-end tests' desktop picture (tests/e2e/desktop_pattern.cpp) put on an X server's
root window, where every contender sees it: Wine's screen copy and Qt's both read the root, and
a program drawing on the root draws where nothing covers it."""

import subprocess


def pattern_ppm(width, height):
    """Pixel (x, y) is red x mod 256, green y mod 256, blue 64 + 32 * ((x / 256 + y / 256) mod 4)."""
    reds = bytes(x % 256 for x in range(width))
    picture = bytearray(b"P6 %d %d 255\n" % (width, height))
    for y in range(height):
        row = bytearray(3 * width)
        row[0::3] = reds
        row[1::3] = bytes([y % 256]) * width
        row[2::3] = bytes(64 + 32 * ((x // 256 + y // 256) % 4) for x in range(width))
        picture += row
    return bytes(picture)


def expected(x, y):
    return (x % 256, y % 256, 64 + 32 * ((x // 256 + y // 256) % 4))


def write_png(png, width, height):
    subprocess.run(["convert", "ppm:-", png], input=pattern_ppm(width, height), check=True)


def paint_root(env, png, width, height):
    """Makes the picture the root window's background. ImageMagick's display leaves it there and
    ends with status 1 all the same, so the screen itself is what tells that it worked."""
    subprocess.run(["display", "-window", "root", png], env=env, timeout=60,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    for x, y in ((0, 0), (width // 2 + 7, height // 3 + 5), (width - 1, height - 1)):
        shown = subprocess.run(["import", "-window", "root", "-crop", f"1x1+{x}+{y}", "-depth", "8",
                                "rgb:-"], env=env, capture_output=True, check=True).stdout
        if tuple(shown[:3]) != expected(x, y):
            raise RuntimeError(f"the root window shows {tuple(shown[:3])} at ({x}, {y}), "
                               f"not the test desktop's {expected(x, y)}")
