#!/usr/bin/env bash
# Installs what is missing, checks that every C++ file is formatted (scripts/check-format.sh),
# builds everything and runs the whole test suite in the "dev" preset (build/): every test, the
# fuzz corpora replayed, the install checks and the end-to-end session.
#
# With --all it then also builds the suite with AddressSanitizer and UndefinedBehaviorSanitizer
# and runs it again (the "asan" preset, build-asan/), and last builds the fuzz targets with clang
# and libFuzzer and fuzzes each for 20 seconds from its corpus (the "fuzz" preset, build-fuzz/).
# CI (.ci/run) runs it with --all.
set -euo pipefail
cd "$(dirname "$0")/.."
presets=(dev)
case "${1:-}" in
  "") ;;
  --all) presets+=(asan fuzz) ;;
  *)
    printf 'usage: %s [--all]\n' "$0" >&2
    exit 2
    ;;
esac
scripts/install-deps.sh --once
scripts/check-format.sh
for preset in "${presets[@]}"; do
  cmake --preset "$preset"
  cmake --build --preset "$preset"
  ctest --preset "$preset" -j"$(nproc)"
done
