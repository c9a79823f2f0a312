"""The side-by-side benchmark's table: each contender's figures round by round with their
medians, then the comparisons the goals are stated in."""

import dataclasses
import statistics

NATIVE = "native zunk /s"
NATIVE_WAYLAND = "native zunk /s, Wayland (headless sway)"
NATIVE_GNOME = "native zunk /s, Wayland (headless GNOME Shell)"
SCR = "zunk.scr /s, Wine"
BLOCKS = "block program, Wine"
DISTORT = "distort -root"
EMPTY_WIN32 = "empty window, Win32 port"
EMPTY_NATIVE = "empty window, native port"
EMPTY_WAYLAND = "empty window, native port, Wayland (headless sway)"
EMPTY_GNOME = "empty window, native port, Wayland (headless GNOME Shell)"
REFERENCE_GNOME = "reference client, Wayland (headless GNOME Shell)"
# Each port's program and its empty window, by the path they show on.
SHOW_PAIRS = (("X11", NATIVE, EMPTY_NATIVE), ("sway", NATIVE_WAYLAND, EMPTY_WAYLAND),
              ("GNOME", NATIVE_GNOME, EMPTY_GNOME), ("Wine", SCR, EMPTY_WIN32))

MIB = 1024 * 1024
ALLOWANCE_MIB = 8  # above the two full-screen images


@dataclasses.dataclass
class Shown:
    seconds: float  # from the program's start to its window on the screen
    within: float  # give or take: half the time between the last look that missed it and now


@dataclasses.dataclass
class Run:
    client: float  # CPU seconds of the program's own processes
    server: float  # CPU seconds of the display server (X, or the Wayland compositor), same time
    peak: float  # the program's peak resident memory, MiB
    shown: Shown | None = None  # None for a program without a window

    def __str__(self):
        text = f"program {self.client:.2f} s, server {self.server:.2f} s, peak {self.peak:.1f} MiB"
        if self.shown is not None:
            text += f", shown after {self.shown.seconds:.3f} s (within {self.shown.within:.3f} s)"
        return text


def _rounds(values, digits):
    shown = " ".join(f"{v:.{digits}f}" for v in values)
    return f"{shown} -> {statistics.median(values):.{digits}f}"


def _medians(runs):
    medians = {
        "client": statistics.median(r.client for r in runs),
        "server": statistics.median(r.server for r in runs),
        "both": statistics.median(r.client + r.server for r in runs),
        "peak": statistics.median(r.peak for r in runs),
    }
    if all(r.shown is not None for r in runs):
        medians["shown"] = statistics.median(r.shown.seconds for r in runs)
    return medians


def _gnome_lines(medians):
    lines = []
    if NATIVE in medians and NATIVE_GNOME in medians:
        x, gnome = medians[NATIVE]["both"], medians[NATIVE_GNOME]["both"]
        lines.append(f"native zunk on GNOME against on X, program and server: {gnome:.2f} s "
                     f"against {x:.2f} s, {gnome / x:.2f} times")
    if NATIVE_GNOME in medians and REFERENCE_GNOME in medians:
        zunk, reference = medians[NATIVE_GNOME]["server"], medians[REFERENCE_GNOME]["server"]
        lines.append(f"gnome-shell with native zunk against with the reference client: "
                     f"{zunk:.2f} s against {reference:.2f} s, {zunk / reference:.2f} times "
                     f"(goal: at most 1.50)")
    return lines


def _show_lines(medians):
    lines = []
    for path, program, empty in SHOW_PAIRS:
        if "shown" in medians.get(program, {}) and "shown" in medians.get(empty, {}):
            shown, base = medians[program]["shown"], medians[empty]["shown"]
            lines.append(f"shown on {path}: {program} after {shown:.3f} s, the {empty} after "
                         f"{base:.3f} s, {shown / base:.2f} times (goal: at most 1.20)")
    return lines


def _comparisons(medians, seconds, image_mib):
    lines = []
    if SCR in medians and BLOCKS in medians:
        scr, blocks = medians[SCR]["both"], medians[BLOCKS]["both"]
        lines.append(f"zunk.scr against the block program, program and X server: {scr:.2f} s "
                     f"against {blocks:.2f} s, {scr / blocks:.2f} times (goal: at most 1.10)")
    if NATIVE in medians and DISTORT in medians:
        native, distort = medians[NATIVE]["both"], medians[DISTORT]["both"]
        lines.append(f"native zunk against distort, program and X server: {native:.2f} s "
                     f"against {distort:.2f} s (goal: below)")
    if NATIVE in medians and NATIVE_WAYLAND in medians:
        x, wayland = medians[NATIVE]["both"], medians[NATIVE_WAYLAND]["both"]
        lines.append(f"native zunk on Wayland against on X, program and server: {wayland:.2f} s "
                     f"against {x:.2f} s, {wayland / x:.2f} times (goal: at most 1.00)")
    lines += _gnome_lines(medians)
    for wayland in (NATIVE_WAYLAND, NATIVE_GNOME):
        if NATIVE in medians and wayland in medians:
            x, peak = medians[NATIVE]["peak"], medians[wayland]["peak"]
            lines.append(f"peak memory of {wayland}: {peak:.1f} MiB, {peak - x:.1f} MiB above "
                         f"X's {x:.1f} MiB (goal: at most 24 MiB above)")
    if NATIVE in medians:
        share = 100 * medians[NATIVE]["client"] / seconds
        lines.append(f"native zunk's own processes: {share:.1f} % of a core (goal: under 2 %)")
    allowed = 2 * image_mib + ALLOWANCE_MIB
    for program, empty in ((SCR, EMPTY_WIN32), (NATIVE, EMPTY_NATIVE)):
        if program in medians and empty in medians:
            peak, base = medians[program]["peak"], medians[empty]["peak"]
            lines.append(f"peak memory of {program}: {peak:.1f} MiB, {peak - base:.1f} MiB above "
                         f"the {empty} ({base:.1f} MiB); allowed {allowed:.1f} MiB above it "
                         f"(two full-screen images of {image_mib:.1f} MiB and {ALLOWANCE_MIB} MiB)")
    return lines + _show_lines(medians)


def table(runs, skipped, seconds, rounds, width, height):
    """runs: {label: [Run]} in running order, the skipped ones without runs; skipped: {label:
    why}."""
    head = (f"{width}x{height}, 101 critters; CPU seconds over the same {seconds:g} s, "
            f"{rounds} round(s), each shown, then the median; the server is the X server, or "
            f"the Wayland compositor with its children; shown: seconds from the start to the "
            f"window on the screen")
    rows = [head, ""]
    medians = {}
    for label, these in runs.items():
        if label in skipped:
            rows.append(f"{label}: skipped, {skipped[label]}")
            continue
        medians[label] = _medians(these)
        share = 100 * medians[label]["client"] / seconds
        rows.append(f"{label}:")
        rows.append(f"  program   {_rounds([r.client for r in these], 2)}  ({share:.1f} % of a core)")
        rows.append(f"  server    {_rounds([r.server for r in these], 2)}")
        rows.append(f"  both      {_rounds([r.client + r.server for r in these], 2)}")
        rows.append(f"  peak MiB  {_rounds([r.peak for r in these], 1)}")
        if "shown" in medians[label]:
            within = statistics.median(r.shown.within for r in these)
            rows.append(f"  shown s   {_rounds([r.shown.seconds for r in these], 3)}  "
                        f"(within {within:.3f} s)")
    comparisons = _comparisons(medians, seconds, width * height * 4 / MIB)
    if comparisons:
        rows += ["", *comparisons]
    return "\n".join(rows)
