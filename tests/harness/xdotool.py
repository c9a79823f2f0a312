"""What xdotool tells of an X display's windows and does on it, for a session whose programs are
X clients (on Xvfb, or on a compositor's XWayland)."""

import subprocess
import time

PAUSE = 0.05


def run(env, *arguments):
    subprocess.run(["xdotool", *arguments], env=env, check=True)


def search(env, *criteria):
    """The shown windows that match. A window that vanishes while xdotool looks at it ends
    xdotool with an X error and no output, which is not "none", so it looks again."""
    deadline = time.monotonic() + 10
    while True:
        found = subprocess.run(["xdotool", "search", "--onlyvisible", *criteria], env=env,
                               capture_output=True, text=True)
        if found.returncode == 0 or not found.stderr:
            return found.stdout.split()
        if time.monotonic() > deadline:
            raise RuntimeError(f"xdotool search keeps failing: {found.stderr.strip()}")
        time.sleep(PAUSE)


def top_level(env, pid):
    """The shown top-level windows of the process: the root's children, where no window manager
    reparents them (a picture box is a window of its own, below its form's)."""
    return search(env, "--maxdepth", "1", "--pid", str(pid))


def geometry(env, window):
    """(left, top, width, height) of an X window."""
    shell = subprocess.run(["xdotool", "getwindowgeometry", "--shell", window], env=env,
                           capture_output=True, text=True, check=True).stdout
    values = dict(line.split("=", 1) for line in shell.split())
    return tuple(int(values[k]) for k in ("X", "Y", "WIDTH", "HEIGHT"))


def name(env, window):
    return subprocess.run(["xdotool", "getwindowname", window], env=env, capture_output=True,
                          text=True, check=True).stdout.rstrip("\n")
