#!/usr/bin/env bash
# Builds Vantrel when anything changed and starts it through the launcher, in the user's own coding
# library (filled from library/ on the first start). Arguments are passed on to the program
# (vantrel --help lists them).
#
# The packages are checked once per machine (scripts/install-deps.sh --once), the build folder is
# configured only when it is not yet (the "dev" preset, build/), and the build tool decides what
# else to do: when nothing changed, the program starts a fraction of a second after this script.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh --once
[ -f build/CMakeCache.txt ] || cmake --preset dev
cmake --build build --target vantrel
VANTREL_PROGRAM="$PWD/build/src/app/vantrel" VANTREL_SAMPLES="$PWD/library" exec scripts/vantrel-launcher "$@"
