"""What every end-to-end suite needs around a program on a display server of its own: the
server, the session's folders, environment and processes, windows, screenshots and input."""
