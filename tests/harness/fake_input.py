"""Keys and a pointer of the test's own on KWin's seat, through KWin's fake input protocol
(org_kde_kwin_fake_input, version 4 for keys, 3 for a place of the pointer), spoken by the harness's small Wayland client. KWin
offers it to any client only where it checks no permission (the harness's own KWin)."""

import struct

from harness.wayland_client import WaylandClient, string

AUTHENTICATE, BUTTON, POINTER_MOTION_ABSOLUTE, KEYBOARD_KEY = 0, 2, 9, 10
RELEASED, PRESSED = 0, 1
# Linux's key codes (linux/input-event-codes.h), and those of the modifiers before a "+"
KEYS = {"Escape": 1, "Tab": 15, "Return": 28, "a": 30, "Shift_L": 42, "space": 57, "F4": 62,
        "Prior": 104, "Left": 105, "Right": 106, "shift": 42, "alt": 56}
BUTTON_LEFT = 0x110


class FakeInput(WaylandClient):
    def __init__(self, socket_path):
        super().__init__(socket_path)
        self.fake = self._bind("org_kde_kwin_fake_input", 4)
        self._send(self.fake, AUTHENTICATE, string("zunk's tests") + string("keys"))
        self.round_trip()

    def move_pointer(self, x, y):
        """To the spot of the compositor's space."""
        self._send(self.fake, POINTER_MOTION_ABSOLUTE, struct.pack("=ii", x * 256, y * 256))
        self.round_trip()

    def click(self, x, y):
        """A left click at the spot of the compositor's space."""
        self.move_pointer(x, y)
        for state in (PRESSED, RELEASED):
            self._send(self.fake, BUTTON, struct.pack("=II", BUTTON_LEFT, state))
            self.round_trip()

    def key(self, name):
        """A press and release, with the modifiers it names first ("shift+Tab") held down, to the
        window with the focus."""
        codes = [KEYS[word] for word in name.split("+")]
        for code, state in [(code, PRESSED) for code in codes] + \
                [(code, RELEASED) for code in reversed(codes)]:
            self._send(self.fake, KEYBOARD_KEY, struct.pack("=II", code, state))
            self.round_trip()
