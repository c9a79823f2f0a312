"""The native zunk on the harness's private X server with no window manager, at the given dots
per inch, with a home, configuration and runtime folder of its own (harness/native.py).
Programs are found by the processes the session started and windows by those processes' ids."""

import os
import shutil
import subprocess

from harness import xdotool
from harness.desktop import pattern, pattern_rows
from harness.native import NativeZunk, environment
from harness.xvfb_session import XvfbSession


class XSession(NativeZunk, XvfbSession):
    """Xvfb of the given size at the given dots per inch, and of the given bits a pixel with the
    given further Xvfb arguments if any; the programs it started and the server stop with the
    session, and its folders go."""

    def __init__(self, program, width, height, dpi=96, depth=24, xvfb_arguments=()):
        super().__init__(width, height, depth, xvfb_arguments, environment())
        self.program, self.dpi = program, dpi
        self.use_own_folders("xcb")
        self.env["QT_LOGGING_RULES"] = "zunk.sound.debug=true"

    def prepare(self):
        self.set_xft_dpi(self.dpi)

    def set_xft_dpi(self, dpi):
        """The X server's Xft.dpi resource, which Qt takes for the screen's logical dots per
        inch."""
        subprocess.run(["xrdb", "-nocpp", "-merge"], input=f"Xft.dpi: {dpi}\n", text=True,
                       env=self.env, check=True)

    def paint_desktop(self):
        """The test desktop as the root window's background, which stays when the painter ends."""
        png = os.path.join(self.root, "desktop.png")
        raw = b"".join(pattern_rows(self.width, self.height))
        subprocess.run(["convert", "-size", f"{self.width}x{self.height}", "-depth", "8", "rgb:-",
                        png], input=raw, check=True)
        # display's exit status says nothing here: the screen does.
        subprocess.run(["display", "-window", "root", png], env=self.env,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.wait_for(lambda: self.screenshot().pixel(300, 300) == pattern(300, 300), 10,
                      "the desktop pattern was not painted")

    def start(self, *arguments, env=None, cwd=None, user=None, preexec_fn=None):
        """zunk with the arguments, in the session's environment or the given one, in the folder
        cwd if given, as the user id user if given; its standard error goes to a file of its own
        (log()). preexec_fn runs in the child before zunk starts."""
        as_user = {} if user is None else dict(user=user, group=user, extra_groups=[])
        return self.launch([self.program_for(user), *arguments], env=env, cwd=cwd,
                           preexec_fn=preexec_fn, **as_user)

    def program_for(self, user):
        """The program, or for another user a copy of it in the session's folder, which that user
        can reach wherever the build lies (root's home, say, is root's alone)."""
        if user is None:
            return self.program
        folder = os.path.join(self.root, "for-others")
        copy = os.path.join(folder, os.path.basename(self.program))
        if not os.path.exists(copy):
            os.makedirs(folder, exist_ok=True)
            shutil.copy2(self.program, copy)
            for path in (self.root, folder):
                os.chmod(path, os.stat(path).st_mode | 0o111)
            os.chmod(copy, 0o755)
        return copy

    # What the shared scenarios ask of a port.

    def zunk(self, *arguments):
        return self.start(*arguments)

    def show_desktop(self):
        self.paint_desktop()

    def shown_windows(self, process):
        return self.windows(process)

    def take_keyboard(self, window):
        """Qt's dialog takes the keyboard's focus itself."""

    def use_close_box(self, window):
        self.close(window)

    def before_a_key_to_the_play_window(self):
        """Wherever the focus went, the play window holds the keyboard."""
        self.drop_focus()

    def windows(self, process):
        """The shown top-level windows of one of this session's processes, as no window manager
        runs."""
        return xdotool.top_level(self.env, process.pid)

    def wait_window(self, process, seconds=30):
        self.wait_for(lambda: self.windows(process), seconds, "no window appeared")
        return self.windows(process)[0]
