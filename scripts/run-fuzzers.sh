#!/usr/bin/env bash
# Runs every fuzz target for a bounded time, each on its own corpus folder. A target that finds a fault does
# not stop the others; the run fails at the end, naming each such target and where its input was written.
set -uo pipefail
build="$1"; seconds="$2"
shopt -s nullglob
failed=()
for src in fuzz/*.cpp; do
  name=$(basename "$src" .cpp)
  if [ ! -x "$build/$name" ]; then
    echo "fuzz: $name was not built" >&2
    failed+=("$name (not built)")
    continue
  fi
  corpus="$build/corpus/$name"
  artifacts="$build/artifacts/$name"
  mkdir -p "$corpus" "$artifacts"
  seeds="fuzz/seeds/$name"
  dirs=("$corpus")
  [ -d "$seeds" ] && dirs+=("$seeds")
  echo "fuzz: $name for ${seconds}s"
  if ! "$build/$name" -max_total_time="$seconds" -timeout=5 -artifact_prefix="$artifacts/" "${dirs[@]}"; then
    failed+=("$name (input in $artifacts)")
  fi
done
if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzz: these targets failed:" >&2
  printf '  %s\n' "${failed[@]}" >&2
  exit 1
fi
