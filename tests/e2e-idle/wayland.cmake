# The sway and KWin cases: see wayland_idle_test.py.
