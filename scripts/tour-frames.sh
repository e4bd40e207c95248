#!/usr/bin/env bash
# Plays both demo tours headless on a fresh copy of a game folder with a shot after every step, and writes
# the printed output and a checksum of every frame into OUT. Comparing two OUT folders (`diff -r`) shows
# whether a change to the engine changed any frame or any printed state.
#   scripts/tour-frames.sh GAME_FOLDER OUT [MORE PROGRAM ARGUMENTS, e.g. --backend direct3d]
set -euo pipefail
game="$(cd "$1" && pwd)"
out="$2"
shift 2
here="$(cd "$(dirname "$0")/.." && pwd)"
rm -rf "$out"
mkdir -p "$out/frames"
out="$(cd "$out" && pwd)"
for tour in floor1-walkthrough floor2-tour; do
  # The same folder every time: warnings name it, and the logs of two runs are compared.
  work="${TMPDIR:-/tmp}/pellavan-tour-frames"
  rm -rf "$work"
  mkdir -p "$work"
  cp -rL "$game/Info" "$work/"
  # Every wait is split into 50 ms steps, each followed by a shot; the tour's own shots are renamed.
  awk -v dir="$out" -v name="$tour" '
    /^shot / { print "shot " dir "/frames/" name "-own-" ++own ".bmp"; next }
    /^wait / { for (left = $2; left > 0; left -= 50) {
                 print "wait " (left < 50 ? left : 50)
                 print "shot " dir "/frames/" name "-" sprintf("%05d", ++step) ".bmp" }
               next }
    { print }' "$here/game/$tour.txt" > "$work/tour.txt"
  (cd "$work" && "$game/pellavan" --headless --skip-dialogs --seed 1 --game-dir "$work" \
      --script "$work/tour.txt" "$@" > "$out/$tour.log" 2>&1)
  rm -rf "$work"
  (cd "$out/frames" && md5sum "$tour"-*.bmp > "$out/$tour.md5" && rm -f "$tour"-*.bmp)
done
rmdir "$out/frames"
echo "$(cat "$out"/*.md5 | wc -l) frames checked into $out"
