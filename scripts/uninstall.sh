#!/usr/bin/env bash
# Usage: uninstall.sh DESTDIR PREFIX
# Removes what an install below PREFIX (staged below DESTDIR, which may be empty) put there: every file named
# in the list the install left in the game's own folder, the list itself, then the game's folders that are
# left empty. Nothing outside PREFIX is touched, whatever the list says.
set -euo pipefail

destdir="${1-}"
prefix="${2:?usage: uninstall.sh DESTDIR PREFIX}"
prefix="${prefix%/}"
own="$destdir$prefix/share/pellavan"
list="$own/installed-files.txt"

if [ ! -f "$list" ]; then
  echo "uninstall: nothing installed below $destdir$prefix ($list not found)" >&2
  exit 1
fi

files=()
while IFS= read -r file; do
  case "$file" in
    "") ;;
    "$prefix"/*) files+=("$destdir$file") ;;
    *) echo "uninstall: $file is not below $prefix: left alone" >&2 ;;
  esac
done <"$list"
rm -f -- "${files[@]}"
find "$own" -depth -type d -empty -delete
# The folder of the program's modules goes too once empty.
for file in "${files[@]}"; do
  folder="$(dirname -- "$file")"
  if [ "$(basename -- "$folder")" = pellavan ] && [ -d "$folder" ]; then
    rmdir --ignore-fail-on-non-empty -- "$folder"
  fi
done
echo "uninstall: removed ${#files[@]} files below $destdir$prefix"
