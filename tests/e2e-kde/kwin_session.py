"""The native zunk under the harness's private headless KWin (see harness/desktop_session.py)."""

from harness.desktop_session import DesktopSession
from harness.kwin import KWin


class KWinSession(DesktopSession):
    """KWin of the given size on so many outputs; dpi as DesktopSession's."""

    def __init__(self, program, width, height, xwayland=False, outputs=1, dpi=None):
        super().__init__(program, width, height, lambda root: KWin(root, width, height, outputs),
                         xwayland=xwayland, dpi=dpi)
