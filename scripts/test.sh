#!/usr/bin/env bash
# Installs what is missing, builds everything and runs the whole test suite (the "dev" preset, in
# build/); then builds it again with AddressSanitizer and UndefinedBehaviorSanitizer and runs the
# suite once more (the "asan" preset, in build-asan/). The fuzz corpora are replayed in both.
# Last, the fuzz targets are built with clang and libFuzzer (the "fuzz" preset, in build-fuzz/) and
# each fuzzes for 20 seconds from its corpus.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
for preset in dev asan fuzz; do
  cmake --preset "$preset"
  cmake --build --preset "$preset"
  ctest --preset "$preset" -j"$(nproc)"
done
