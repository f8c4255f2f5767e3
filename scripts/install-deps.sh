#!/usr/bin/env bash
# Installs the Debian packages the build needs, only those that are missing.
#
# With --once it does nothing when it has already seen every package installed on this machine
# for this very list: a stamp in ~/.cache/vantrel (or $XDG_CACHE_HOME/vantrel) holds the list's
# checksum. Asking dpkg about each package takes seconds on a busy machine, every time.
set -euo pipefail
packages=(cmake ninja-build g++ qt6-base-dev libqt6svg6 libqscintilla2-qt6-dev libgtest-dev libbenchmark-dev ccache make)
# The face the windows' layouts are drawn with (Liberation Sans): lists have 13-pixel rows with it
# and 16-pixel rows without it, so the windows look different on a machine that lacks it.
packages+=(fonts-liberation)
# The install checks run the desktop's validators on what was installed.
packages+=(desktop-file-utils appstream man-db)
# The end-to-end test drives the program in a virtual X server.
packages+=(xvfb xauth xdotool)
# A real window manager shows that secondary windows stay above the main window (xprop reads
# their properties).
packages+=(openbox x11-utils)
# clang and its runtime libraries build the fuzz targets (the "fuzz" preset).
packages+=(clang libclang-rt-14-dev)
# The quick test command checks the C++ files' formatting first.
packages+=(clang-format)

cache_home=${XDG_CACHE_HOME:-}
[ -n "$cache_home" ] || cache_home="${HOME:-/tmp}/.cache"
stamp="$cache_home/vantrel/packages-checked"
list_sum=$(printf '%s\n' "${packages[@]}" | cksum)
if [ "${1:-}" = "--once" ] && [ -f "$stamp" ] && [ "$(cat -- "$stamp")" = "$list_sum" ]; then
  exit 0
fi

missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get update -q
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q "${missing[@]}"
fi
# A stamp that cannot be written only means the check runs again next time.
mkdir -p -- "${stamp%/*}" 2>/dev/null && printf '%s\n' "$list_sum" >"$stamp" 2>/dev/null || true
