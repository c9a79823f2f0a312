"""What zunk costs, side by side: on one private Xvfb over the test desktop, with 101 living
critters, the CPU that each contender's own processes and the display server use over the same
SECONDS, in interleaved rounds, and each program's peak resident memory.

usage: side_by_side.py [--zunk NATIVE_ZUNK] [--scr ZUNK_SCR] [--blocks BLOCKS_EXE]
                       [--empty-window EMPTY_WINDOW_EXE] [--native-empty-window PROGRAM]
                       [--reference MOVING_SQUARES] [--distort DISTORT] [--seconds 10]
                       [--rounds 3] [--warmup 3] [--size 1920x1080] [--screenshots FOLDER]

The contenders: native zunk /s; the same on Qt's Wayland platform, on a headless sway and on a
headless GNOME Shell of the same size started for each run (without the test desktop, which no
Wayland program can copy); on GNOME Shell too, the reference client (bench/wayland), which
damages what zunk's play does at every frame, the measure of the shell's own cost;
zunk.scr /s under Wine; the block program (bench/wine), the floor of what moving 101 sprites
costs a GDI program under Wine; xscreensaver's distort -root, a peer that redraws parts of the
desktop; and the toolkit showing one empty full-screen window on each port, the baseline of the
memory goal, on X, sway and GNOME Shell. Each windowed contender's time from its start to its
window on the screen is taken too, for the show-time goal. One that is not given, not built or
without its tools is reported as skipped. A
Wine program's processes are all of the run's own Wine prefix (WINEPREFIX if set, else a new
one); another program's are the process started and its descendants. The server is the X
server, or for the Wayland contender sway and its children.
"""

import argparse
import contextlib
import os
import shutil
import statistics
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path[:0] = [os.path.join(HERE, "..", "tests", name) for name in ("e2e", "")]
from harness.session import need  # noqa: E402
from wine_session import WineSession  # noqa: E402

import contenders  # noqa: E402
import proc_stats  # noqa: E402
import report  # noqa: E402
import desktop_picture  # noqa: E402

# Steps of 20 pixels each way, every slot in use, and an empty slot filled at every tick.
SETTINGS = b" 20 \r\n 20 \r\n 100 \r\n 1 \r\n"
DISTORT = "/usr/libexec/xscreensaver/distort"


def options():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--zunk", help="native zunk (build/native/zunk)")
    parser.add_argument("--scr", help="zunk.scr (build/win32/zunk.scr)")
    parser.add_argument("--blocks", help="the block program (build/win32/bench/wine/blocks.exe)")
    parser.add_argument("--empty-window", help="the Win32 port's empty window "
                        "(build/win32/bench/wine/empty-window.exe)")
    parser.add_argument("--native-empty-window", help="the native port's empty window "
                        "(build/native/bench/qt/empty-window)")
    parser.add_argument("--reference", help="the reference client on GNOME Shell "
                        "(build/native/bench/wayland/moving-squares)")
    parser.add_argument("--distort", default=DISTORT, help=f"xscreensaver's distort ({DISTORT})")
    parser.add_argument("--seconds", type=float, default=10, help="measured per run (10)")
    parser.add_argument("--rounds", type=int, default=3, help="rounds of every contender (3)")
    parser.add_argument("--warmup", type=float, default=3,
                        help="seconds each contender runs before the measure (3)")
    parser.add_argument("--size", default="1920x1080", help="the screen (1920x1080)")
    parser.add_argument("--screenshots", help="a folder for the screen as each contender left it "
                        "at the end of its first run")
    return parser.parse_args()


def native_env(folder):
    """Native zunk's settings and every per-user place it may look in, inside the run's folder,
    so that neither its settings nor its single-copy lock meets another copy's."""
    home = os.path.join(folder, "native-home")
    config = os.path.join(home, "config")
    os.makedirs(os.path.join(config, "zunk"), exist_ok=True)
    with open(os.path.join(config, "zunk", "ZUNK.ini"), "wb") as settings:
        settings.write(SETTINGS)
    runtime = os.path.join(home, "runtime")
    os.makedirs(runtime, mode=0o700, exist_ok=True)
    return {"HOME": home, "XDG_CONFIG_HOME": config, "XDG_RUNTIME_DIR": runtime, "TMPDIR": home}


def distort_env(folder, distort, desktop_folder):
    """distort takes its picture from its helper, which finds the test desktop as a file: the
    helper's grab of the screen waits forever for an X server without a window manager."""
    home = os.path.join(folder, "distort-home")
    os.makedirs(home, exist_ok=True)
    with open(os.path.join(home, ".xscreensaver"), "w") as settings:
        settings.write("grabDesktopImages: False\ngrabVideoFrames: False\n"
                       f"chooseRandomImages: True\nimageDirectory: {desktop_folder}\n")
    # The helpers lie beside distort, off the search path.
    path = os.path.dirname(distort) + os.pathsep + os.environ.get("PATH", "")
    return {"HOME": home, "PATH": path}


@contextlib.contextmanager
def wine_settings(path):
    """The benchmark's settings in the Wine prefix's Windows folder for the run; whatever lay
    there before is put back."""
    kept = None
    if os.path.exists(path):
        with open(path, "rb") as before:
            kept = before.read()
    with open(path, "wb") as settings:
        settings.write(SETTINGS)
    try:
        yield
    finally:
        if kept is None:
            os.remove(path)
        else:
            with open(path, "wb") as restored:
                restored.write(kept)


def line_up(arguments, folder, desktop_folder):
    native = native_env(folder)
    distort = distort_env(folder, arguments.distort, desktop_folder)
    return [
        contenders.XProgram(report.NATIVE, arguments.zunk, ["/s"], native),
        contenders.WaylandProgram(report.NATIVE_WAYLAND, arguments.zunk, ["/s"], native),
        contenders.GnomeProgram(report.NATIVE_GNOME, arguments.zunk, ["/s"], native),
        contenders.GnomeProgram(report.REFERENCE_GNOME, arguments.reference),
        contenders.WineProgram(report.SCR, arguments.scr, ["/s"]),
        contenders.WineProgram(report.BLOCKS, arguments.blocks),
        contenders.XProgram(report.DISTORT, arguments.distort, ["-root"], distort, windowed=False),
        contenders.WineProgram(report.EMPTY_WIN32, arguments.empty_window),
        contenders.XProgram(report.EMPTY_NATIVE, arguments.native_empty_window),
        contenders.WaylandProgram(report.EMPTY_WAYLAND, arguments.native_empty_window),
        contenders.GnomeProgram(report.EMPTY_GNOME, arguments.native_empty_window),
    ]


def measure(stage, contender, warmup, seconds, screenshot=None):
    """One run: how long its window took to show, the CPU of the contender's processes and of
    the display server over the same seconds, after the warm-up, and the program's peak resident
    memory; then the screen, if asked."""
    process, shown = contender.start(stage)
    try:
        time.sleep(warmup)
        own, server = contender.processes(stage, process), contender.server(stage)
        before, server_before = proc_stats.cpu_of(own), proc_stats.cpu_of(server)
        time.sleep(seconds)
        server_after = proc_stats.cpu_of(server | contender.server(stage))
        after = proc_stats.cpu_of(own | contender.processes(stage, process))
        peak = proc_stats.peak_resident_mib(process.pid)
        if screenshot:
            contender.screenshot(stage, screenshot)
    except BaseException:
        if process.poll() is None:
            process.kill()
            process.wait()
        raise
    contender.end(stage, process)
    return report.Run(client=proc_stats.used_between(before, after),
                      server=proc_stats.used_between(server_before, server_after), peak=peak,
                      shown=shown)


def run_rounds(arguments, stage, lineup):
    runs = {contender.label: [] for contender in lineup}
    ready = [contender for contender in lineup if contender.missing() is None]
    for number in range(1, arguments.rounds + 1):
        for contender in ready:
            screenshot = None
            if arguments.screenshots and number == 1:
                name = "".join(c if c.isalnum() else "-" for c in contender.label)
                screenshot = os.path.join(arguments.screenshots, f"{name}.png")
            run = measure(stage, contender, arguments.warmup, arguments.seconds, screenshot)
            runs[contender.label].append(run)
            print(f"round {number}: {contender.label}: {run}", flush=True)
    skipped = {c.label: c.missing() for c in lineup if c.missing() is not None}
    return runs, skipped


def main():
    arguments = options()
    width, height = (int(n) for n in arguments.size.split("x"))
    need("Xvfb", "wine", "wineserver", "xdotool", "display", "import", "convert")
    folder = tempfile.mkdtemp(prefix="zunk-side-by-side-")
    prefix = os.environ.get("WINEPREFIX") or os.path.join(folder, "wine-prefix")
    try:
        with WineSession(width, height, prefix=prefix) as session:
            desktop_folder = os.path.join(folder, "desktop")
            os.makedirs(desktop_folder)
            png = os.path.join(desktop_folder, "desktop.png")
            desktop_picture.write_png(png, width, height)
            desktop_picture.paint_root(session.env, png, width, height)
            with wine_settings(os.path.join(session.windows_dir(), "ZUNK.ini")):
                stage = contenders.Stage(session)
                runs, skipped = run_rounds(arguments, stage, line_up(arguments, folder,
                                                                     desktop_folder))
    finally:
        shutil.rmtree(folder, ignore_errors=True)
    print()
    print(report.table(runs, skipped, arguments.seconds, arguments.rounds, width, height))


if __name__ == "__main__":
    main()
