#!/usr/bin/env bash
# Plays the demo game in a window on the desktop. Without a desktop it plays a headless tour of the whole
# demo instead and makes one contact sheet of the frames it took.
set -euo pipefail
program="$1"
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  # Direct3D unless told otherwise: the only back-end that shows the particle effects.
  backend=(--backend direct3d)
  for arg in "${@:2}"; do [[ "$arg" == --backend ]] && backend=(); done
  exec "$program" "${backend[@]}" "${@:2}"
fi
programs="$(cd "$(dirname "$program")" && pwd)"
tour="$programs/../tour"
rm -rf "$tour"
mkdir -p "$tour/game"
tour="$(cd "$tour" && pwd)"
# The tour plays a fresh copy of the game, so it hears every hint, asks the age and leaves no saved game behind.
cp -r "$programs/Info" "$tour/game/"
echo "make run: no display found (DISPLAY and WAYLAND_DISPLAY are unset): playing a headless tour of the whole demo instead."
# The tour names its contact sheet last.
if ! "$programs/pellavan-tour" --game-dir "$tour/game" --out "$tour" > "$tour/tour.log" 2>&1 ||
   ! sheet="$(tail -n 1 "$tour/tour.log")" || [ ! -f "$sheet" ]; then
  echo "make run: the tour failed; see $tour/tour.log"
  exit 1
fi
echo "make run: the whole demo in one picture: $sheet"
echo "make run: its frames, one PNG a stop, are in $tour/frames"
