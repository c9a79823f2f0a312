"""A program of ours under Wine on a private X server: start it, find its window, look at the
screen, press keys, and see that it has gone."""

import os
import shutil
import signal
import subprocess
import tempfile
import time


def display_taken(number):
    """A lock file, a socket file or an abstract socket (shared even across chroots) of :number."""
    if os.path.exists(f"/tmp/.X{number}-lock") or os.path.exists(f"/tmp/.X11-unix/X{number}"):
        return True
    try:
        with open("/proc/net/unix") as sockets:
            return f"@/tmp/.X11-unix/X{number}\n" in sockets.read()
    except OSError:
        return False


class Screen:
    """Raw RGB pixels of one screenshot."""

    def __init__(self, width, height, rgb):
        self.width, self.height, self.rgb = width, height, rgb

    def pixel(self, x, y):
        at = 3 * (y * self.width + x)
        return tuple(self.rgb[at : at + 3])

    def save(self, png):
        os.makedirs(os.path.dirname(png), exist_ok=True)
        subprocess.run(["convert", "-size", f"{self.width}x{self.height}", "-depth", "8", "rgb:-",
                        png], input=self.rgb, check=True)

    def pixels(self):
        rgb = self.rgb
        for y in range(self.height):
            row = 3 * y * self.width
            for x in range(self.width):
                at = row + 3 * x
                yield x, y, (rgb[at], rgb[at + 1], rgb[at + 2])


class PrivateX:
    """Xvfb of the session's width and height on a display number of its own, which the session's
    environment (self.env) then names, and what a test asks of it: a window's place, xdotool, the
    screen; the server stops with stop_x_server."""

    def start_x_server(self, depth=24, arguments=()):
        """Xvfb on the first display number that is free and stays so; another server may take
        a number between the look and the start. Its screen has depth bits a pixel, and the
        arguments go to Xvfb as well ("-extension", "MIT-SHM")."""
        for number in range(90, 200):
            if display_taken(number):
                continue
            self.display = self.env["DISPLAY"] = f":{number}"
            # -noreset: the server must outlive each program's last connection.
            self.xvfb = subprocess.Popen(
                ["Xvfb", self.display, "-screen", "0", f"{self.width}x{self.height}x{depth}",
                 "-noreset", "-nolisten", "tcp", *arguments],
                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            deadline = time.monotonic() + 10
            while self.xvfb.poll() is None and time.monotonic() < deadline:
                if self.x_answers():
                    return
                time.sleep(0.05)
            self.xvfb.kill()
            self.xvfb.wait()
        raise RuntimeError("Xvfb did not start on any display")

    def stop_x_server(self):
        self.xvfb.terminate()
        self.xvfb.wait(timeout=10)

    def x_answers(self):
        return subprocess.run(["xdotool", "getdisplaygeometry"], env=self.env,
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL).returncode == 0

    def geometry(self, window):
        """(left, top, width, height) of an X window."""
        shell = subprocess.run(["xdotool", "getwindowgeometry", "--shell", window], env=self.env,
                               capture_output=True, text=True, check=True).stdout
        values = dict(line.split("=", 1) for line in shell.split())
        return tuple(int(values[k]) for k in ("X", "Y", "WIDTH", "HEIGHT"))

    def xdotool(self, *arguments):
        subprocess.run(["xdotool", *arguments], env=self.env, check=True)

    def screenshot(self, png=None):
        raw = subprocess.run(["import", "-window", "root", "-depth", "8", "rgb:-"], env=self.env,
                             capture_output=True, check=True).stdout
        screen = Screen(self.width, self.height, raw)
        if png:
            screen.save(png)
        return screen

    def click_held_still(self, process, aim_at):
        """Stops the process while it takes a screenshot and clicks where aim_at(screenshot) says,
        then lets it run on, so that the press waits for it where the screen showed the target.
        Returns the screenshot when it clicked, None when aim_at found nothing."""
        os.kill(process.pid, signal.SIGSTOP)
        try:
            time.sleep(0.2)  # the X server draws what the program sent before it stopped
            screen = self.screenshot()
            spot = aim_at(screen)
            if spot is None:
                return None
            self.xdotool("mousemove", *map(str, spot), "click", "1")
            return screen
        finally:
            os.kill(process.pid, signal.SIGCONT)

    @staticmethod
    def wait_for(condition, seconds, failure):
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            if condition():
                return
            time.sleep(0.05)
        raise AssertionError(failure)


class WineSession(PrivateX):
    """Xvfb of the given size with its own Wine prefix, at the given dots per inch if any;
    everything stops with the session, and a prefix it made for itself goes with it."""

    def __init__(self, width, height, dpi=None, prefix=None):
        self.width, self.height, self.dpi = width, height, dpi
        self.display = None
        self.prefix = prefix or os.environ.get("WINEPREFIX")
        # A fresh prefix is over a gigabyte: one left behind by each test run fills the disk.
        self.own_prefix = self.prefix is None
        if self.own_prefix:
            self.prefix = tempfile.mkdtemp(prefix="zunk-wine-")
        self.env = dict(
            os.environ,
            WINEPREFIX=self.prefix,
            WINEDEBUG="-all",
            WINEDLLOVERRIDES="mscoree=;mshtml=",
        )
        self.programs = []

    def __enter__(self):
        self.start_x_server()
        try:
            if not os.path.exists(os.path.join(self.prefix, "system.reg")):
                subprocess.run(["wineboot", "-i"], env=self.env, check=True, timeout=180,
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            if self.dpi:
                subprocess.run(["wine", "reg", "add", r"HKCU\Control Panel\Desktop", "/v",
                                "LogPixels", "/t", "REG_DWORD", "/d", str(self.dpi), "/f"],
                               env=self.env, check=True, timeout=60,
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            subprocess.run(["wineserver", "-w"], env=self.env, timeout=120)
        except BaseException:
            self.__exit__(None, None, None)
            raise
        return self

    def __exit__(self, *exc):
        self.end_programs()
        subprocess.run(["wineserver", "-k"], env=self.env, timeout=60)
        self.stop_x_server()
        if self.own_prefix:
            subprocess.run(["wineserver", "-w"], env=self.env, timeout=60)
            shutil.rmtree(self.prefix, ignore_errors=True)

    def windows_dir(self):
        return os.path.join(self.prefix, "drive_c", "windows")

    def start(self, program, *arguments):
        process = subprocess.Popen(["wine", program, *arguments], env=self.env,
                                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.programs.append(process)
        return process

    def end_programs(self):
        """Kills what this session started and still runs (wine runs the Windows program in the
        process it starts), so that a failed test leaves no copy behind for the next."""
        for program in self.programs:
            if program.poll() is None:
                program.kill()
                program.wait()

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

    def search(self, *criteria):
        """The shown windows that match. A window that vanishes while xdotool looks at it ends
        xdotool with an X error and no output, which is not "none", so it looks again."""
        deadline = time.monotonic() + 10
        while True:
            found = subprocess.run(["xdotool", "search", "--onlyvisible", *criteria],
                                   env=self.env, capture_output=True, text=True)
            if found.returncode == 0 or not found.stderr:
                return found.stdout.split()
            if time.monotonic() > deadline:
                raise RuntimeError(f"xdotool search keeps failing: {found.stderr.strip()}")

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
            subprocess.run(["xdotool", "windowfocus", "--sync", window], env=self.env, check=True)
        subprocess.run(["xdotool", "key", key], env=self.env, check=True)


def need(*tools):
    missing = [tool for tool in tools if shutil.which(tool) is None]
    if missing:
        raise SystemExit(f"missing tools: {' '.join(missing)}")
