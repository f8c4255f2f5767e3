#!/usr/bin/env bash
# Fails, naming each place, when a C++ file the project tracks is not formatted by its own
# .clang-format. Files are taken from git where the tree is a checkout, else from the source folders.
set -euo pipefail
cd "$(dirname "$0")/.."
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  mapfile -t files < <(git ls-files -- '*.cpp' '*.h')
else
  mapfile -t files < <(find src tests bench fuzz tools -name '*.cpp' -o -name '*.h' | sort)
fi
[ ${#files[@]} -gt 0 ] || exit 0
if ! clang-format --dry-run --Werror "${files[@]}"; then
  echo "Not formatted: run clang-format -i on the files named above." >&2
  exit 1
fi
