#!/usr/bin/env bash
# Fails when a source file differs from what .clang-format makes of it; prints the files to reformat.
set -euo pipefail
cd "$(dirname "$0")/.."
mapfile -t files < <(git ls-files 'src/*.cpp' 'src/*.h' 'tests/*.cpp' 'tests/*.h' 'bench/*.cpp' 'bench/*.h' \
  'fuzz/*.cpp' 'fuzz/*.h')
if ! clang-format-14 --dry-run --Werror "${files[@]}" 2>/dev/null; then
  echo "check-format: these files need clang-format-14 -i:" >&2
  for f in "${files[@]}"; do
    clang-format-14 --dry-run --Werror "$f" >/dev/null 2>&1 || echo "  $f" >&2
  done
  exit 1
fi
