"""The pointer's picture as the X server shows it (XFixes), which screenshots leave out, and the
pictures of the program's cursor files to compare it with."""

import ctypes
import struct


class _CursorImage(ctypes.Structure):
    _fields_ = [("x", ctypes.c_short), ("y", ctypes.c_short),
                ("width", ctypes.c_ushort), ("height", ctypes.c_ushort),
                ("xhot", ctypes.c_ushort), ("yhot", ctypes.c_ushort),
                ("cursor_serial", ctypes.c_ulong), ("pixels", ctypes.POINTER(ctypes.c_ulong)),
                ("atom", ctypes.c_ulong), ("name", ctypes.c_char_p)]


def pointer_image(display):
    """(width, height, hot spot, {(x, y): (r, g, b)} of the opaque pixels) on that display."""
    x11 = ctypes.CDLL("libX11.so.6")
    xfixes = ctypes.CDLL("libXfixes.so.3")
    x11.XOpenDisplay.restype = ctypes.c_void_p
    x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
    x11.XFree.argtypes = [ctypes.c_void_p]
    xfixes.XFixesGetCursorImage.restype = ctypes.POINTER(_CursorImage)
    xfixes.XFixesGetCursorImage.argtypes = [ctypes.c_void_p]
    connection = x11.XOpenDisplay(display.encode())
    if not connection:
        raise RuntimeError(f"cannot open display {display}")
    try:
        image = xfixes.XFixesGetCursorImage(connection)
        if not image:
            raise RuntimeError("no cursor image")
        try:
            cursor = image.contents
            opaque = {}
            for y in range(cursor.height):
                for x in range(cursor.width):
                    argb = cursor.pixels[y * cursor.width + x] & 0xFFFFFFFF
                    if argb >> 24:
                        opaque[(x, y)] = ((argb >> 16) & 255, (argb >> 8) & 255, argb & 255)
            return cursor.width, cursor.height, (cursor.xhot, cursor.yhot), opaque
        finally:
            x11.XFree(image)
    finally:
        x11.XCloseDisplay(connection)


def icon_image(path, size=32):
    """{(x, y): (r, g, b)} of the opaque pixels of the icon file's size x size image, which is
    stored with a colour table and an AND mask."""
    with open(path, "rb") as file:
        data = file.read()
    _, _, count = struct.unpack_from("<HHH", data, 0)
    for entry in range(count):
        width, height, _, _, _, _, length, offset = struct.unpack_from("<BBBBHHII", data, 6 + 16 * entry)
        if (width or 256) == size and (height or 256) == size:
            return _dib_pixels(data[offset : offset + length], size)
    raise ValueError(f"{path}: no {size}x{size} image")


def _dib_pixels(dib, size):
    header, _, _, _, bits = struct.unpack_from("<IiiHH", dib, 0)
    colours = 1 << bits
    table = [struct.unpack_from("<BBBx", dib, header + 4 * k) for k in range(colours)]
    xor_at = header + 4 * colours
    xor_row = ((size * bits + 31) // 32) * 4
    and_at = xor_at + xor_row * size
    and_row = ((size + 31) // 32) * 4
    opaque = {}
    for row in range(size):
        y = size - 1 - row  # bottom-up
        for x in range(size):
            if dib[and_at + row * and_row + x // 8] & (0x80 >> (x % 8)):
                continue
            bit = x * bits
            byte = dib[xor_at + row * xor_row + bit // 8]
            index = (byte >> (8 - bits - bit % 8)) & (colours - 1)
            blue, green, red = table[index]
            opaque[(x, y)] = (red, green, blue)
    return opaque
