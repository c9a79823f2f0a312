"""The test desktop the saver copies: no colour of the saver's own has that much blue. The Wine
suite's desktop_pattern.cpp paints the same."""


def pattern(x, y):
    return (x % 256, y % 256, 64 + 32 * ((x // 256 + y // 256) % 4))


def pattern_rows(width, height):
    """The whole test desktop as raw RGB, one bytes object a row."""
    rows = []
    for y in range(height):
        row = bytearray()
        for x in range(width):
            row += bytes(pattern(x, y))
        rows.append(bytes(row))
    return rows
