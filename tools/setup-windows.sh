#!/usr/bin/env bash
# Installs what the Windows cross builds and their end-to-end tests need on a Debian 12 machine:
# MinGW-w64, Wine with its 32-bit half, Xvfb, xdotool, ImageMagick, a font with the Japanese
# glyphs of the settings dialog, and the X libraries the tests read the pointer's picture with.
set -euo pipefail

packages=(g++-mingw-w64-i686-win32 g++-mingw-w64-x86-64-win32 binutils-mingw-w64-i686
  binutils-mingw-w64-x86-64 wine wine64 wine32:i386 xvfb xdotool imagemagick python3
  fonts-noto-cjk libx11-6 libxfixes3 xscreensaver-data)
# Wine finds its X11 and font libraries among its recommended packages, so those come too.
recommends=(--install-recommends)

sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)

missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'ok installed' || missing+=("$package")
done
if ((${#missing[@]})); then
  dpkg --print-foreign-architectures | grep -qx i386 || "${sudo[@]}" dpkg --add-architecture i386
  "${sudo[@]}" apt-get update
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y "${recommends[@]}" "${missing[@]}"
fi
