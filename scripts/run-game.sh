#!/usr/bin/env bash
# Plays the demo game in a window on the desktop; without a desktop it says so and stops cleanly.
set -euo pipefail
program="$1"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "make run: no display found (DISPLAY and WAYLAND_DISPLAY are unset); the game needs a desktop to show its window."
  echo "make run: the game was built in $(dirname "$program"); run it there on a desktop, or use '$program --headless --script FILE'."
  exit 0
fi
exec "$program" --skip-dialogs "${@:2}"
