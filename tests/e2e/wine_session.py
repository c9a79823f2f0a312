"""A program of ours under Wine on the harness's private X server, in a Wine prefix: start it,
find its windows by name or class, press keys, and see that it has gone."""

import os
import shutil
import subprocess
import tempfile
import time

from harness.desktop import pattern
from harness.xvfb_session import XvfbSession


class WineSession(XvfbSession):
    """Xvfb of the given size with its own Wine prefix, at the given dots per inch if any;
    everything stops with the session, and a prefix it made for itself goes with it. Wine keeps
    no log of the sounds asked for, and its own lines are mixed into the program's standard
    error, so neither is told (None)."""

    # Wine's own start-up of a program takes about a second here; an end "at once" is well within.
    at_once = 10

    def __init__(self, width, height, dpi=None, prefix=None, program=None, desktop=None):
        """program: zunk.scr, which zunk() starts; desktop: the program that paints the test
        desktop."""
        super().__init__(width, height)
        self.dpi, self.program, self.desktop = dpi, program, desktop
        self.copies = []  # what zunk() started
        self.prefix = prefix or os.environ.get("WINEPREFIX")
        # A fresh prefix is over a gigabyte: one left behind by each test run fills the disk.
        self.own_prefix = self.prefix is None
        if self.own_prefix:
            self.prefix = tempfile.mkdtemp(prefix="zunk-wine-")
        self.env.update(WINEPREFIX=self.prefix, WINEDEBUG="-all",
                        WINEDLLOVERRIDES="mscoree=;mshtml=")

    def prepare(self):
        if not os.path.exists(os.path.join(self.prefix, "system.reg")):
            subprocess.run(["wineboot", "-i"], env=self.env, check=True, timeout=180,
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        if self.dpi:
            subprocess.run(["wine", "reg", "add", r"HKCU\Control Panel\Desktop", "/v",
                            "LogPixels", "/t", "REG_DWORD", "/d", str(self.dpi), "/f"],
                           env=self.env, check=True, timeout=60,
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        subprocess.run(["wineserver", "-w"], env=self.env, timeout=120)

    def finish(self):
        subprocess.run(["wineserver", "-k"], env=self.env, timeout=60)
        super().finish()
        if self.own_prefix:
            subprocess.run(["wineserver", "-w"], env=self.env, timeout=60)
            shutil.rmtree(self.prefix, ignore_errors=True)

    def windows_dir(self):
        return os.path.join(self.prefix, "drive_c", "windows")

    def start(self, program, *arguments, env=None, stderr=subprocess.DEVNULL):
        """wine runs the Windows program in the process it starts, so that process is the
        program's; Wine's own lines on standard error go nowhere unless stderr says where."""
        return self.launch(["wine", program, *arguments], env=env, stderr=stderr)

    # What the shared scenarios ask of a port.

    def zunk(self, *arguments):
        copy = self.start(self.program, *arguments)
        self.copies.append(copy)
        return copy

    def settings_path(self):
        return os.path.join(self.windows_dir(), "ZUNK.ini")

    def show_desktop(self):
        self.start(self.desktop)
        self.wait_window("Desktop pattern")
        self.wait_for(lambda: self.screenshot().pixel(300, 300) == pattern(300, 300), 30,
                      "the desktop pattern was not painted")

    def shown_windows(self, process):
        """The program's windows: Wine's processes are not the launcher's, so found by class."""
        return self.program_windows()

    def gone(self, process):
        """The launcher may return a moment before the Windows process is gone, so the prefix
        runs no more copies than the others started still running."""
        others = sum(copy.poll() is None for copy in self.copies if copy is not process)
        return process.poll() is not None and len(self.running("zunk.scr")) <= others

    def take_keyboard(self, window):
        """The X focus, and a moment for Wine to activate the window: keys before are lost."""
        self.xdotool("windowfocus", "--sync", window)
        time.sleep(0.5)

    @staticmethod
    def button_text_area(box):
        """Where a button's caption lies, within the border and focus frame Wine draws."""
        left, top, width, height = box
        return left + 10, top + height // 2 - 6, width - 20, 13

    def use_close_box(self, window):
        """Alt+F4, which Wine takes for the close box, once the window is active: Wine
        activates it a moment after X gives it the focus, and keys before are lost."""
        self.take_keyboard(window)
        self.press_key("alt+F4")

    def idle(self):
        """No copy runs in the prefix."""
        return not self.running("zunk.scr")

    def before_a_key_to_the_play_window(self):
        """The play window takes the keyboard's focus itself when it appears."""

    def running(self, program_name):
        """The processes of this session's Wine prefix whose name is the Windows program's file
        name, as Wine names them; copies in other prefixes are not ours to see."""
        name = os.fsencode(program_name)[:15]  # the kernel keeps 15 bytes of a process name
        ours = b"WINEPREFIX=" + os.fsencode(self.prefix)
        found = []
        for pid in filter(str.isdigit, os.listdir("/proc")):
            try:
                with open(f"/proc/{pid}/comm", "rb") as comm:
                    if comm.read().rstrip(b"\n") != name:
                        continue
                with open(f"/proc/{pid}/environ", "rb") as environ:
                    if ours in environ.read().split(b"\0"):
                        found.append(pid)
            except OSError:  # another user's, or gone since the listing
                continue
        return found

    def find_window(self, name):
        return self.search("--name", f"^{name}$")

    def program_windows(self, program_name="zunk.scr"):
        """The shown windows of a program, found by the class Wine gives them: the file name."""
        return self.search("--classname", f"^{program_name}$")

    def wait_window(self, name, seconds=60):
        self.wait_for(lambda: self.find_window(name), seconds, f"no window {name!r} appeared")
        return self.find_window(name)[0]

    def key(self, window, key, focus=True):
        """Presses the key, giving the window the X focus first unless it must have taken it."""
        if focus:
            self.xdotool("windowfocus", "--sync", window)
        self.press_key(key)
