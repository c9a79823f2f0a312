"""The native zunk under the harness's private headless GNOME Shell (see
harness/desktop_session.py)."""

from harness.desktop_session import DesktopSession
from harness.gnome import GnomeShell


class GnomeSession(DesktopSession):
    """GNOME Shell of the given size, with the desktop portal or without, and GNOME's stored
    answer to whether programs may take screenshots (see GnomeShell); dpi as DesktopSession's."""

    def __init__(self, program, width, height, portal=False, xwayland=False, screenshots="yes",
                 monitors=1, dpi=None):
        super().__init__(program, width, height,
                         lambda root: GnomeShell(root, width, height, portal=portal,
                                                 screenshots=screenshots, monitors=monitors),
                         xwayland=xwayland, dpi=dpi)
