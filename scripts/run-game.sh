#!/usr/bin/env bash
# Plays the demo game in a window on the desktop. Without a desktop it plays a short headless tour of the
# demo instead and says where the frames it took are.
set -euo pipefail
program="$1"
here="$(cd "$(dirname "$0")/.." && pwd)"
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  # Direct3D unless told otherwise: the only back-end that shows the particle effects.
  backend=(--backend direct3d)
  for arg in "${@:2}"; do [[ "$arg" == --backend ]] && backend=(); done
  exec "$program" "${backend[@]}" "${@:2}"
fi
tour="$(dirname "$program")/../tour"
rm -rf "$tour"
mkdir -p "$tour/game"
# The tour plays a fresh copy of the game, so it hears every hint and leaves no saved game behind.
cp -r "$(dirname "$program")/Info" "$tour/game/"
echo "make run: no display found (DISPLAY and WAYLAND_DISPLAY are unset): playing a headless tour of the demo instead."
(cd "$tour" && "$here/$program" --headless --skip-dialogs --seed 1 --game-dir game \
    --script "$here/game/floor1-walkthrough.txt" > tour.log 2>&1) || {
  echo "make run: the tour failed; see $tour/tour.log"
  exit 1
}
echo "make run: the tour's frames are in $(cd "$tour" && pwd):"
for f in "$(cd "$tour" && pwd)"/*.png; do echo "  $f"; done
