"""What /proc tells of processes: CPU time used, peak resident memory, which processes descend
from one, and which carry one environment entry (a Wine prefix's)."""

import os

CLOCK_TICKS = os.sysconf("SC_CLK_TCK")


def _stat_fields(pid):
    """The fields after the command name, which may itself hold blanks and parentheses."""
    with open(f"/proc/{pid}/stat") as stat:
        return stat.read().rsplit(")", 1)[1].split()


def _all_pids():
    return [int(pid) for pid in os.listdir("/proc") if pid.isdigit()]


def cpu_seconds(pid):
    """User plus system time of the process so far, or None once it has gone."""
    try:
        fields = _stat_fields(pid)
    except OSError:
        return None
    return (int(fields[11]) + int(fields[12])) / CLOCK_TICKS


def cpu_of(pids):
    """{pid: CPU seconds} of those that still run."""
    used = {pid: cpu_seconds(pid) for pid in pids}
    return {pid: seconds for pid, seconds in used.items() if seconds is not None}


def used_between(before, after):
    """CPU seconds spent between two cpu_of readings; a process that started in between counts
    whole, one that ended in between loses its last part."""
    return sum(seconds - before.get(pid, 0.0) for pid, seconds in after.items())


def peak_resident_mib(pid):
    """VmHWM, the process's peak resident set, in MiB."""
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            if line.startswith("VmHWM:"):
                return int(line.split()[1]) / 1024
    raise RuntimeError(f"no VmHWM for process {pid}")


def command_name(pid):
    with open(f"/proc/{pid}/comm") as comm:
        return comm.read().strip()


def tree(root):
    """The process and all that descend from it."""
    children = {}
    for pid in _all_pids():
        try:
            children.setdefault(int(_stat_fields(pid)[1]), []).append(pid)
        except OSError:  # gone since the listing
            continue
    found, waiting = set(), [root]
    while waiting:
        pid = waiting.pop()
        found.add(pid)
        waiting.extend(children.get(pid, []))
    return found


def with_environment(entry):
    """The processes whose environment holds entry ("NAME=value"); another user's are not ours
    to read and so not counted."""
    wanted = os.fsencode(entry)
    found = set()
    for pid in _all_pids():
        try:
            with open(f"/proc/{pid}/environ", "rb") as environ:
                if wanted in environ.read().split(b"\0"):
                    found.add(pid)
        except OSError:
            continue
    return found
