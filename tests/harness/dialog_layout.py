"""The settings dialog's layout on a screen of some dots per inch, from its design data as
zunk-sim --dialog-design prints it (dialog_design.json, kept in step by a test), and the ink of
its captions."""

import json
import os

DESIGN = os.path.join(os.path.dirname(os.path.abspath(__file__)), "dialog_design.json")


def _place(entry):
    return tuple(entry[k] for k in ("left", "top", "width", "height"))


class DialogLayout:
    """Places in pixels at dpi dots per inch; a control's place is on the screen, from the inner
    area's top-left corner given or else the designed one."""

    def __init__(self, dpi):
        self.dpi = dpi
        with open(DESIGN) as file:
            design = json.load(file)
        self.form = _place(design["form"])
        self.controls = {entry["name"]: _place(entry) for entry in design["controls"]}

    def pixels(self, twips):
        # A half pixel goes to the even one, as in the toolkit.
        return round(twips * self.dpi / 1440)

    def inner(self):
        """The inner area's designed place on the screen."""
        return tuple(self.pixels(t) for t in self.form)

    def box(self, name, origin=None):
        left, top = origin or self.inner()[:2]
        x, y, width, height = (self.pixels(t) for t in self.controls[name])
        return left + x, top + y, width, height


# The single-character labels (few, many, short, long) and the two ends of the speed bar.
SINGLE_LABELS = ["Label1(2)", "Label1(3)", "Label1(4)", "Label1(5)"]
SPEED_ENDS = ["Label1(1)", "Label1(0)"]


def ink(screen, area):
    """The dark pixels in the area, relative to their own top-left corner."""
    left, top, width, height = area
    dark = [(x, y) for y in range(top, top + height) for x in range(left, left + width)
            if sum(screen.pixel(x, y)) < 300]
    if not dark:
        return frozenset()
    x0, y0 = min(x for x, _ in dark), min(y for _, y in dark)
    return frozenset((x - x0, y - y0) for x, y in dark)


FACE = (240, 240, 240)  # the dialog's background, the button face of its design
LEAST_RUN = 32  # pixels of the face side by side, more than any text of a desktop's has


def face_area(screen):
    """(left, top, width, height) of the dialog's face on the screen, as the box around every
    row's long runs of its colour: the controls lie within a margin of face all round. None where
    no such run shows."""
    run = bytes(FACE) * LEAST_RUN
    row_bytes = 3 * screen.width
    lefts, rights, rows = [], [], []
    for y in range(screen.height):
        row = screen.rgb[row_bytes * y : row_bytes * (y + 1)]
        start = row.find(run)
        while start > 0 and start % 3:  # a match across two pixels' bytes
            start = row.find(run, start + 1)
        if start == -1:
            continue
        end = row.rfind(run)
        while end % 3:
            end = row.rfind(run, 0, end + len(run) - 1)
        lefts.append(start // 3)
        rights.append((end + len(run)) // 3)
        rows.append(y)
    if not rows:
        return None
    return min(lefts), rows[0], max(rights) - min(lefts), rows[-1] + 1 - rows[0]
