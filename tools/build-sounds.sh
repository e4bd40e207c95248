#!/usr/bin/env bash
# shellcheck disable=SC2094  # the recipes are read and their time compared, never written
# Sound build: turns the recipes of GAME_SRC_DIR/sounds.txt into OUT_DIR/<name>.wav and OUT_DIR/<name>.wma.
# Spoken lines come from espeak-ng, effects and tunes from sox, the .wma twins from ffmpeg (wmav2).
# A sound whose two files are newer than the recipes and this script is left alone.
set -euo pipefail

if [[ $# -ne 2 ]]; then
    echo "usage: $0 GAME_SRC_DIR OUT_DIR" >&2
    exit 2
fi
src="$1"; out="$2"
recipes="$src/sounds.txt"
script="${BASH_SOURCE[0]}"

die() { echo "build-sounds: $*" >&2; exit 1; }

[[ -f "$recipes" ]] || die "no recipe file $recipes"
for tool in sox espeak-ng ffmpeg awk; do
    command -v "$tool" >/dev/null 2>&1 || die "$tool is missing (scripts/install-deps.sh installs it)"
done
src_real="$(realpath "$src")"
out_real="$(realpath -m "$out")"
[[ "$out_real/" == "$src_real/"* ]] && die "OUT_DIR $out lies inside the game sources $src; they are never written"
mkdir -p "$out"

# Scratch space on the output's file system, so finished files are renamed into place in one step.
work="$(mktemp -d "$out/.build-sounds.XXXXXX")"
trap 'rm -rf "$work"' EXIT

trim() { local s="$1"; s="${s#"${s%%[![:space:]]*}"}"; printf '%s' "${s%"${s##*[![:space:]]}"}"; }

# Note name (C4, F#3, Bb4) to Hz, A4 = 440.
note_hz() {
    awk -v n="$1" 'BEGIN {
        split("9 11 0 2 4 5 7", base, " ")                 # A B C D E F G
        letter = index("ABCDEFG", toupper(substr(n, 1, 1)))
        if (letter == 0) exit 1
        semis = base[letter]; rest = substr(n, 2)
        if (substr(rest, 1, 1) == "#") { semis++; rest = substr(rest, 2) }
        else if (substr(rest, 1, 1) == "b") { semis--; rest = substr(rest, 2) }
        if (rest !~ /^[0-9]$/) exit 1
        midi = semis + 12 * (rest + 1)
        printf "%.3f", 440 * 2 ^ ((midi - 69) / 12)
    }'
}

# One voice of a tune into $4: each note a soft triangle with a quick attack and a mallet-like decay.
# Notes of the same pitch and length are made once.
render_line() {
    local line="$1" bpm="$2" tag="$3" target="$4" files=() token note beats secs hz file
    for token in $line; do
        note="${token%%:*}"; beats="${token#*:}"
        [[ "$token" == *:* && "$beats" =~ ^[0-9]*\.?[0-9]+$ ]] || die "$where: bad note '$token'"
        secs="$(awk -v b="$beats" -v t="$bpm" 'BEGIN { printf "%.4f", b * 60 / t }')"
        file="$work/note_${note//#/s}_$secs.wav"
        if [[ ! -f "$file" ]]; then
            if [[ "$note" == r ]]; then
                sox -n -r 44100 -c 1 -b 16 "$file" trim 0 "$secs"
            else
                hz="$(note_hz "$note")" || die "$where: bad note '$note'"
                sox -n -r 44100 -c 1 -b 16 "$file" synth "$secs" triangle "$hz" \
                    fade l 0.006 "$secs" "$(awk -v s="$secs" 'BEGIN { printf "%.4f", s - 0.006 }')"
            fi
        fi
        files+=("$file")
    done
    [[ ${#files[@]} -gt 0 ]] || die "$where: a tune line without notes"
    sox "${files[@]}" "$target"
}

make_music() {
    local args="$1" target="$2" tag="$3" bpm=120 repeat=1 melody="" bass="" current="" token
    for token in $args; do
        case "$token" in
            bpm=*) bpm="${token#bpm=}" ;;
            repeat=*) repeat="${token#repeat=}" ;;
            melody=*) current=melody; melody="${token#melody=}" ;;
            bass=*) current=bass; bass="${token#bass=}" ;;
            *) case "$current" in
                   melody) melody+=" $token" ;;
                   bass) bass+=" $token" ;;
                   *) die "$where: '$token' before melody= or bass=" ;;
               esac ;;
        esac
    done
    [[ "$bpm" =~ ^[0-9]+$ && "$repeat" =~ ^[1-9][0-9]*$ ]] || die "$where: bpm and repeat must be whole numbers"
    [[ -n "$melody" ]] || die "$where: no melody"
    local tune="$work/$tag.tune.wav"
    render_line "$melody" "$bpm" "$tag" "$work/$tag.melody.wav"
    if [[ -n "$bass" ]]; then
        render_line "$bass" "$bpm" "$tag" "$work/$tag.bass.wav"
        sox -m -v 0.6 "$work/$tag.melody.wav" -v 0.35 "$work/$tag.bass.wav" "$tune"
    else
        cp "$work/$tag.melody.wav" "$tune"
    fi
    # A little room makes the plain waves warmer; the peak ends well below full scale.
    sox "$tune" "$target" repeat $((repeat - 1)) pad 0 0.4 gain -6 reverb 30 50 60 gain -n -6
}

built=0; kept=0; lineno=0
# The recipes come in on descriptor 3 and every tool's input is /dev/null, so no tool eats recipe lines.
exec </dev/null
while IFS= read -r -u 3 raw || [[ -n "$raw" ]]; do
    lineno=$((lineno + 1))
    line="$(trim "$raw")"
    [[ -z "$line" || "$line" == \#* ]] && continue
    IFS='|' read -r name kind args <<<"$line"
    name="$(trim "$name")"; kind="$(trim "${kind:-}")"; args="$(trim "${args:-}")"
    [[ -n "$name" && -n "$kind" && -n "$args" ]] || die "$recipes:$lineno: expected 'name | kind | arguments'"
    [[ "$name" != /* && "/$name/" != */../* ]] || die "$recipes:$lineno: '$name' must stay below the game folder"

    wav="$out/$name.wav"; wma="$out/$name.wma"
    if [[ "$wav" -nt "$recipes" && "$wma" -nt "$recipes" && "$wav" -nt "$script" && "$wma" -nt "$script" ]]; then
        kept=$((kept + 1))
        continue
    fi
    mkdir -p "$(dirname "$wav")"
    tag="sound$lineno"; where="$recipes:$lineno"
    made="$work/$tag.wav"
    case "$kind" in
        sox)
            # shellcheck disable=SC2086  # the arguments are sox's own words
            sox -n -r 44100 -c 1 -b 16 "$made" $args || die "$recipes:$lineno: sox failed"
            ;;
        say)
            espeak-ng -v en-us+f3 -s 140 -p 55 -w "$work/$tag.voice.wav" "$args" ||
                die "$recipes:$lineno: espeak-ng failed"
            sox "$work/$tag.voice.wav" -r 44100 -c 1 -b 16 "$made" pad 0.05 0.15 gain -n -3
            ;;
        music)
            make_music "$args" "$made" "$tag"
            ;;
        *) die "$recipes:$lineno: unknown kind '$kind' (sox, say or music)" ;;
    esac
    # Renamed into place only when whole, so a broken build never leaves a file that looks up to date.
    ffmpeg -nostdin -y -loglevel error -i "$made" -c:a wmav2 -b:a 64k "$work/$tag.wma" ||
        die "$recipes:$lineno: ffmpeg failed"
    mv -f "$made" "$wav"
    mv -f "$work/$tag.wma" "$wma"
    built=$((built + 1))
done 3<"$recipes"

echo "build-sounds: $built made, $kept up to date"
