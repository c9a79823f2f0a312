"""Screenshots of a display as raw RGB pixels."""

import os
import subprocess


class Screen:
    """Raw RGB pixels of one screenshot."""

    def __init__(self, width, height, rgb):
        self.width, self.height, self.rgb = width, height, rgb

    def pixel(self, x, y):
        at = 3 * (y * self.width + x)
        return tuple(self.rgb[at : at + 3])

    def save(self, png):
        os.makedirs(os.path.dirname(png), exist_ok=True)
        subprocess.run(["convert", "-size", f"{self.width}x{self.height}", "-depth", "8", "rgb:-",
                        png], input=self.rgb, check=True)

    def colours(self, area):
        """The colours in the area (left, top, width, height)."""
        left, top, width, height = area
        return {self.pixel(x, y)
                for y in range(top, top + height) for x in range(left, left + width)}

    def pixels(self):
        rgb = self.rgb
        for y in range(self.height):
            row = 3 * y * self.width
            for x in range(self.width):
                at = row + 3 * x
                yield x, y, (rgb[at], rgb[at + 1], rgb[at + 2])


def screenshot(env, width, height):
    raw = subprocess.run(["import", "-window", "root", "-depth", "8", "rgb:-"], env=env,
                         capture_output=True, check=True).stdout
    return Screen(width, height, raw)
