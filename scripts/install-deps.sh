#!/usr/bin/env bash
# Installs the Debian packages the engine, its tests and the content build need.
# Idempotent: packages already installed are skipped, and apt is not touched at all when nothing is missing.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  googletest libgtest-dev libgmock-dev libbenchmark-dev time
  clang-14 libclang-rt-14-dev clang-format-14
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libx11-dev libxext-dev libexif-dev
  libjpeg-dev libpng-dev libgif-dev
  libfontconfig-dev fonts-liberation2
  libavformat-dev libavcodec-dev libswresample-dev libavutil-dev
  librsvg2-bin imagemagick sox espeak-ng ffmpeg
  xvfb zenity xdotool desktop-file-utils jwm
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "install-deps: installing ${missing[*]}"
sudo_cmd=()
if [ "$(id -u)" != 0 ]; then sudo_cmd=(sudo); fi
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -q
"${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
