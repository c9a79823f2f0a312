"""The end-to-end scenarios every port of the program passes, written once. A suite runs each
against its port with a session of its own that starts the program, shows the test desktop and
finds the program's windows (zunk, show_desktop, settings_path, shown_windows, gone, idle)."""
