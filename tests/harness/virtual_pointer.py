"""A pointer of the test's own on a wlroots compositor's seat, through the compositor's virtual
pointer protocol (zwlr_virtual_pointer_manager_v1), spoken by the harness's small Wayland client:
no command moves sway's pointer on a headless seat."""

import struct

from harness.wayland_client import WaylandClient

# zwlr_virtual_pointer_manager_v1
CREATE_VIRTUAL_POINTER, DESTROY_MANAGER = 0, 1
# zwlr_virtual_pointer_v1
MOTION_ABSOLUTE, BUTTON, FRAME, DESTROY_POINTER = 1, 2, 4, 8

# Linux's button codes (linux/input-event-codes.h)
BUTTONS = {"left": 0x110, "right": 0x111, "middle": 0x112}
RELEASED, PRESSED = 0, 1


class VirtualPointer(WaylandClient):
    """A virtual pointer on the compositor at the socket path, moving over an output of
    width x height at the layout's origin. Each request is confirmed by a round trip, so when a
    call returns the compositor has handled it."""

    def __init__(self, socket_path, width, height):
        super().__init__(socket_path)
        self.width, self.height = width, height
        seat = self._bind("wl_seat", 1)
        manager = self._bind("zwlr_virtual_pointer_manager_v1", 1)
        self.pointer = self._new_id()
        self._send(manager, CREATE_VIRTUAL_POINTER, struct.pack("=II", seat, self.pointer))
        self.round_trip()
        self.manager = manager
        self.time = 0

    def close(self):
        try:
            self._send(self.pointer, DESTROY_POINTER, b"")
            self._send(self.manager, DESTROY_MANAGER, b"")
            self.round_trip()
        finally:
            super().close()

    def move(self, x, y):
        """The pointer to the output's pixel (x, y)."""
        self._send(self.pointer, MOTION_ABSOLUTE,
                   struct.pack("=IIIII", self._tick(), x, y, self.width, self.height))
        self._frame()

    def press(self, button="left"):
        self._button(button, PRESSED)

    def release(self, button="left"):
        self._button(button, RELEASED)

    def click(self, x, y, button="left"):
        self.move(x, y)
        self.press(button)
        self.release(button)

    def _button(self, button, state):
        self._send(self.pointer, BUTTON, struct.pack("=III", self._tick(), BUTTONS[button], state))
        self._frame()

    def _frame(self):
        self._send(self.pointer, FRAME, b"")
        self.round_trip()

    def _tick(self):
        # Event times in milliseconds: only their order matters to the clients.
        self.time += 10
        return self.time
