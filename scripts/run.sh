#!/usr/bin/env bash
# Installs what is missing, builds Vantrel and starts it through the launcher, in the user's own
# coding library (filled from library/ on the first start).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build --target vantrel
VANTREL_PROGRAM="$PWD/build/src/app/vantrel" VANTREL_SAMPLES="$PWD/library" exec scripts/vantrel-launcher "$@"
