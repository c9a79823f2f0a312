"""Where the lone critter of a play test is in a screenshot, by its dark red body."""

DARK_RED = b"\x80\x00\x00"
# A critter's own colours: outline, body and highlights.
CRITTER_COLOURS = {(0, 0, 0), (128, 0, 0), (192, 192, 192)}


def dark_red(screen):
    """The critter's dark red pixels, found fast in the raw screenshot."""
    found, at = [], screen.rgb.find(DARK_RED)
    while at >= 0:
        if at % 3 == 0:
            found.append(((at // 3) % screen.width, (at // 3) // screen.width))
        at = screen.rgb.find(DARK_RED, at + 1)
    return found


def centre(points):
    return (sum(x for x, _ in points) // len(points), sum(y for _, y in points) // len(points))


def critter_centre(screen):
    """The centre of the critter's body, or None with no critter on the screen."""
    red = dark_red(screen)
    return centre(red) if red else None
