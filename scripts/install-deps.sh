#!/usr/bin/env bash
# Installs the Debian packages the build needs, only those that are missing.
set -euo pipefail
packages=(cmake ninja-build g++ qt6-base-dev libqt6svg6 libqscintilla2-qt6-dev libfontconfig-dev libgtest-dev libbenchmark-dev ccache make)
# The install checks run the desktop's validators on what was installed.
packages+=(desktop-file-utils appstream man-db)
# The end-to-end test drives the program in a virtual X server.
packages+=(xvfb xauth xdotool)
# A real window manager shows that secondary windows stay above the main window (xprop reads
# their properties).
packages+=(openbox x11-utils)
# clang and its runtime libraries build the fuzz targets (the "fuzz" preset).
packages+=(clang libclang-rt-14-dev)
missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
$sudo apt-get update -q
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q "${missing[@]}"
