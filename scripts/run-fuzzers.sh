#!/usr/bin/env bash
# Runs every fuzz target for a bounded time, each on its own corpus folder.
set -euo pipefail
build="$1"; seconds="$2"
shopt -s nullglob
for src in fuzz/*.cpp; do
  name=$(basename "$src" .cpp)
  corpus="$build/corpus/$name"
  mkdir -p "$corpus"
  seeds="fuzz/seeds/$name"
  echo "fuzz: $name for ${seconds}s"
  if [ -d "$seeds" ]; then
    "$build/$name" -max_total_time="$seconds" -timeout=5 "$corpus" "$seeds"
  else
    "$build/$name" -max_total_time="$seconds" -timeout=5 "$corpus"
  fi
done
