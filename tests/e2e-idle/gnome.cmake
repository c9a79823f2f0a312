# The GNOME Shell cases: see gnome_idle_test.py.
