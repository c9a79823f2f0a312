"""Keys and a pointer of the test's own on KWin's seat, through KWin's fake input protocol
(org_kde_kwin_fake_input, version 4 for keys, 3 for a place of the pointer), spoken by the harness's small Wayland client. KWin
offers it to any client only where it checks no permission (the harness's own KWin)."""

import struct

from harness.wayland_client import WaylandClient, string

AUTHENTICATE, POINTER_MOTION_ABSOLUTE, KEYBOARD_KEY = 0, 9, 10
RELEASED, PRESSED = 0, 1
# Linux's key codes (linux/input-event-codes.h)
KEYS = {"Escape": 1, "Tab": 15, "Return": 28, "a": 30, "Shift_L": 42, "space": 57}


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

    def key(self, name):
        """A press and release, to the window with the focus."""
        for state in (PRESSED, RELEASED):
            self._send(self.fake, KEYBOARD_KEY, struct.pack("=II", KEYS[name], state))
            self.round_trip()
