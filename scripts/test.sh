#!/usr/bin/env bash
# Installs what is missing, builds everything and runs the whole test suite (the "dev" preset, in
# build/); then builds it again with AddressSanitizer and UndefinedBehaviorSanitizer and runs the
# suite once more (the "asan" preset, in build-asan/). The fuzz corpora are replayed in both.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
for preset in dev asan; do
  cmake --preset "$preset"
  cmake --build --preset "$preset"
  ctest --preset "$preset" -j"$(nproc)"
done
