#!/usr/bin/env bash
# Installs what the build, the tests and the benchmarks need on a Debian 12 machine.
set -euo pipefail

packages=(cmake ninja-build g++ clang libclang-rt-14-dev libgtest-dev libgmock-dev libbenchmark-dev
  python3)
# The native zunk on Qt 6 (Widgets, and Multimedia for the sounds), with the X headers its screen
# copy and its shared-memory drawing use, and what its end-to-end tests run it on: Xvfb, xdotool, xrdb for the dots per inch,
# ImageMagick for the test desktop and the screenshots, the pointer's picture through XFixes, and a
# font with the Japanese glyphs of the settings dialog.
packages+=(qt6-base-dev qt6-multimedia-dev libx11-dev libxcb1-dev libxcb-shm0-dev xvfb xdotool
  x11-xserver-utils imagemagick libxfixes3 fonts-noto-cjk)
# Qt's Wayland platform, and what its end-to-end tests run it on: sway's headless compositor with
# swaybg for its background (which a window that is not opaque would let through), grim for its
# screenshots, wtype for its keys, XWayland for X clients; a session bus of each test's own
# (dbus-daemon, gdbus to ask it), and on it the desktop portal with its wlroots back end, which
# needs PipeWire, and the harness's stand-in for its Access dialogs on Debian's Python. The play
# surface composes on the compositor's shared memory through the Wayland client library, on Qt's
# connection, which Qt 6.4 shows only to its private headers.
packages+=(qt6-wayland sway swaybg grim wtype xwayland dbus-daemon libglib2.0-bin
  xdg-desktop-portal xdg-desktop-portal-wlr pipewire python3-dbus python3-gi
  libwayland-dev qt6-base-private-dev)
# zunk-idle asks the X server for its idle time through the screen saver extension.
packages+=(libxcb-screensaver0-dev)
# GNOME Shell with its desktop portal, run headless by the GNOME suite, as most Wayland users
# meet zunk; GTK 3's bindings for the other program's window that wants the keys.
packages+=(gnome-shell xdg-desktop-portal-gnome gir1.2-gtk-3.0)
# KWin, run headless by the KDE suite, as Plasma users meet zunk, with its Breeze window frames.
packages+=(kwin-wayland kwin-style-breeze)
# The Debian package: cpack finds its library dependencies with dpkg-shlibdeps, and tells the
# programs among its files with file; its test runs lintian on it, shows its manual page with
# man, and checks its desktop entries and AppStream metadata with their validators, and
# zunk-idle's user unit with systemd-analyze.
packages+=(dpkg-dev file lintian man-db desktop-file-utils appstream systemd)

missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'ok installed' || missing+=("$package")
done
if ((${#missing[@]})); then
  sudo=()
  [ "$(id -u)" -eq 0 ] || sudo=(sudo)
  "${sudo[@]}" apt-get update
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
fi
