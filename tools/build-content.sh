#!/usr/bin/env bash
# Content build: copies the demo game's data files into the game folder beside the program.
# Generated art and sounds join here as the game grows; game/ itself is never written.
set -euo pipefail
src="$1"; out="$2"
mkdir -p "$out"
cp -r "$src/Info" "$out/"
"$(dirname "$0")/build-sounds.sh" "$src" "$out"
"$(dirname "$0")/build-art.sh" "$src" "$out"
