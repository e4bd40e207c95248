#!/usr/bin/env bash
# Picture build: turns the recipes of GAME_SRC_DIR/art.txt into sprite sheets OUT_DIR/<picture>.bmp (24-bit
# BMP3) and their frames files, from the SVG drawings below GAME_SRC_DIR.
#
# Every frame is rendered with rsvg-convert and made exactly transparent: its alpha is cut at 50%, every pixel
# outside the drawing becomes exactly RGB(200, 200, 200) (the engine's transparent colour), and a drawn pixel
# that happens to have that very colour is moved to RGB(201, 201, 201) so it is never punched out. The frames
# of a picture are put side by side with `convert +append`, and the frames file is written here from the same
# list, so its texture coordinates always match the sheet. A picture whose sheet is newer than its drawings
# and this script, and whose frames file already says exactly what the recipe asks, is left alone.
set -euo pipefail

script="$(realpath "${BASH_SOURCE[0]}")"
key='#c8c8c8'

die() { echo "build-art: $*" >&2; exit 1; }

# One frame: SVG WIDTH HEIGHT OUT.bmp (run in parallel by xargs below).
if [[ "${1:-}" == --frame ]]; then
    [[ $# -eq 5 ]] || die "--frame needs SVG WIDTH HEIGHT OUT.bmp"
    svg="$2"; w="$3"; h="$4"; bmp="$5"
    rsvg-convert -w "$w" -h "$h" -b none "$svg" -o "$bmp.png" || die "rsvg-convert failed on $svg"
    convert "$bmp.png" -channel A -threshold 50% +channel \
        -fill '#c9c9c9' -opaque 'srgba(200,200,200,1)' \
        -background "$key" -alpha remove -alpha off -type truecolor "BMP3:$bmp" || die "convert failed on $svg"
    rm -f "$bmp.png"
    exit 0
fi

# One particle texture: SVG WIDTH HEIGHT OUT.bmp, drawn on black, which the engine takes as transparent
# for particles; soft edges stay soft, since particles are added onto the frame.
if [[ "${1:-}" == --particle ]]; then
    [[ $# -eq 5 ]] || die "--particle needs SVG WIDTH HEIGHT OUT.bmp"
    svg="$2"; w="$3"; h="$4"; bmp="$5"
    mkdir -p "$(dirname "$bmp")"
    rsvg-convert -w "$w" -h "$h" -b black "$svg" -o "$bmp.png" || die "rsvg-convert failed on $svg"
    convert "$bmp.png" -alpha remove -alpha off -type truecolor "BMP3:$bmp.new" || die "convert failed on $svg"
    rm -f "$bmp.png"
    mv -f "$bmp.new" "$bmp"
    exit 0
fi

if [[ $# -ne 2 ]]; then
    echo "usage: $0 GAME_SRC_DIR OUT_DIR" >&2
    exit 2
fi
src="$1"; out="$2"
manifest="$src/art.txt"

[[ -f "$manifest" ]] || die "no recipe file $manifest"
for tool in rsvg-convert convert identify awk xargs nproc; do
    command -v "$tool" >/dev/null 2>&1 ||
        die "$tool is missing (scripts/install-deps.sh installs librsvg2-bin and imagemagick)"
done
src_real="$(realpath "$src")"
out_real="$(realpath -m "$out")"
[[ "$out_real/" == "$src_real/"* ]] && die "OUT_DIR $out lies inside the game sources $src; they are never written"
mkdir -p "$out"

# ---- Read the recipes.
# picture OUT.bmp WIDTHxHEIGHT FRAMESFILE [opaque]
# frame NAME SVG [WIDTHxHEIGHT] REGIONS XLINE YLINE
# particle OUT.bmp WIDTHxHEIGHT SVG
particles=()
pic_out=(); pic_frames=(); pic_opaque=(); pic_first=(); pic_count=(); pic_line=()
fr_name=(); fr_svg=(); fr_w=(); fr_h=(); fr_regions=(); fr_x=(); fr_y=()
declare -A seen_out=()
size_re='^([1-9][0-9]*)x([1-9][0-9]*)$'
below_game() { [[ "$1" != /* && "/$1/" != */../* && "$1" != *\\* ]]; }

lineno=0; cur=-1; pic_w=0; pic_h=0
declare -A seen_frame=()
while IFS= read -r -u 3 raw || [[ -n "$raw" ]]; do
    lineno=$((lineno + 1))
    raw="${raw%$'\r'}"
    read -r -a words <<<"$raw" || true
    [[ ${#words[@]} -eq 0 || "${words[0]}" == \#* ]] && continue
    where="$manifest:$lineno"
    case "${words[0]}" in
        picture)
            [[ ${#words[@]} -eq 4 || ( ${#words[@]} -eq 5 && "${words[4]}" == opaque ) ]] ||
                die "$where: expected 'picture OUT.bmp WIDTHxHEIGHT FRAMESFILE [opaque]'"
            [[ "${words[1]}" == *.bmp ]] && below_game "${words[1]}" ||
                die "$where: '${words[1]}' must be a .bmp path below the game folder, with / between folders"
            [[ "${words[3]}" == *.txt ]] && below_game "${words[3]}" ||
                die "$where: '${words[3]}' must be a .txt path below the game folder, with / between folders"
            [[ "${words[2]}" =~ $size_re ]] || die "$where: bad size '${words[2]}' (WIDTHxHEIGHT)"
            pic_w="${BASH_REMATCH[1]}"; pic_h="${BASH_REMATCH[2]}"
            [[ -z "${seen_out[${words[1]}]:-}" ]] || die "$where: ${words[1]} is made twice"
            [[ -z "${seen_out[${words[3]}]:-}" ]] || die "$where: ${words[3]} is written twice"
            seen_out[${words[1]}]=1; seen_out[${words[3]}]=1
            if [[ $cur -ge 0 && ${pic_count[$cur]} -eq 0 ]]; then
                die "$manifest:${pic_line[$cur]}: picture ${pic_out[$cur]} has no frames"
            fi
            cur=$((cur + 1))
            pic_out[cur]="${words[1]}"; pic_frames[cur]="${words[3]}"
            pic_opaque[cur]="$([[ ${#words[@]} -eq 5 ]] && echo 1 || echo 0)"
            pic_first[cur]=${#fr_name[@]}; pic_count[cur]=0; pic_line[cur]=$lineno
            seen_frame=()
            ;;
        frame)
            [[ $cur -ge 0 ]] || die "$where: a frame before the first picture"
            fw=$pic_w; fh=$pic_h; rest=("${words[@]:3}")
            if [[ ${#words[@]} -eq 7 ]]; then
                [[ "${words[3]}" =~ $size_re ]] || die "$where: bad size '${words[3]}' (WIDTHxHEIGHT)"
                fw="${BASH_REMATCH[1]}"; fh="${BASH_REMATCH[2]}"; rest=("${words[@]:4}")
            elif [[ ${#words[@]} -ne 6 ]]; then
                die "$where: expected 'frame NAME SVG [WIDTHxHEIGHT] REGIONS XLINE YLINE'"
            fi
            name="${words[1]}"; svg="${words[2]}"
            [[ -z "${seen_frame[${name,,}]:-}" ]] || die "$where: frame '$name' twice in ${pic_out[$cur]}"
            seen_frame[${name,,}]=1
            below_game "$svg" && [[ -f "$src/$svg" ]] || die "$where: no drawing $src/$svg"
            [[ "${rest[1]}" != stable+0 ]] || die "$where: the horizontal line 'stable+0' is refused by the engine"
            fr_name+=("$name"); fr_svg+=("$svg"); fr_w+=("$fw"); fr_h+=("$fh")
            fr_regions+=("${rest[0]}"); fr_x+=("${rest[1]}"); fr_y+=("${rest[2]}")
            pic_count[cur]=$((pic_count[cur] + 1))
            ;;
        particle)
            [[ ${#words[@]} -eq 4 ]] || die "$where: expected 'particle OUT.bmp WIDTHxHEIGHT SVG'"
            [[ "${words[1]}" == *.bmp ]] && below_game "${words[1]}" ||
                die "$where: '${words[1]}' must be a .bmp path below the game folder, with / between folders"
            [[ "${words[2]}" =~ $size_re ]] || die "$where: bad size '${words[2]}' (WIDTHxHEIGHT)"
            below_game "${words[3]}" && [[ -f "$src/${words[3]}" ]] || die "$where: no drawing $src/${words[3]}"
            [[ -z "${seen_out[${words[1]}]:-}" ]] || die "$where: ${words[1]} is made twice"
            seen_out[${words[1]}]=1
            particles+=("${words[1]}" "${BASH_REMATCH[1]}" "${BASH_REMATCH[2]}" "${words[3]}")
            ;;
        *) die "$where: unknown word '${words[0]}' (picture, frame or particle)" ;;
    esac
done 3<"$manifest"
[[ $cur -ge 0 ]] || die "$manifest has no pictures"
[[ ${pic_count[$cur]} -gt 0 ]] || die "$manifest:${pic_line[$cur]}: picture ${pic_out[$cur]} has no frames"

# ---- Lay the sheets out and find what is out of date.
work="$(mktemp -d "$out/.build-art.XXXXXX")"
trap 'rm -rf "$work"' EXIT

stale=(); jobs=()
for ((p = 0; p <= cur; p++)); do
    # Frames side by side from the left, all at the top: the frames file says where each one lands.
    text=""; x=0
    for ((f = pic_first[p]; f < pic_first[p] + pic_count[p]; f++)); do
        text+="${fr_name[f]}"$'\r\n'"${fr_regions[f]}"$'\r\n'"${fr_x[f]}"$'\r\n'"${fr_y[f]}"$'\r\n'
        text+="$x"$'\r\n'"0"$'\r\n'"${fr_w[f]}"$'\r\n'"${fr_h[f]}"$'\r\n'"${fr_svg[f]}"$'\r\n'
        x=$((x + fr_w[f]))
    done
    printf '%s' "$text" >"$work/frames$p.txt"
    bmp="$out/${pic_out[p]}"; frames="$out/${pic_frames[p]}"
    fresh=1
    if [[ ! -f "$bmp" || ! -f "$frames" ]] || ! cmp -s "$work/frames$p.txt" "$frames" || [[ "$script" -nt "$bmp" ]]; then
        fresh=0
    else
        for ((f = pic_first[p]; f < pic_first[p] + pic_count[p]; f++)); do
            [[ "$src/${fr_svg[f]}" -nt "$bmp" ]] && { fresh=0; break; }
        done
    fi
    [[ $fresh -eq 1 ]] && continue
    stale+=("$p")
    for ((f = pic_first[p]; f < pic_first[p] + pic_count[p]; f++)); do
        jobs+=("$src/${fr_svg[f]}" "${fr_w[f]}" "${fr_h[f]}" "$work/f$f.bmp")
    done
done

# ---- Render the frames of the stale pictures, several at a time.
if [[ ${#jobs[@]} -gt 0 ]]; then
    printf '%s\0' "${jobs[@]}" | xargs -0 -n 4 -P "$(nproc)" "$script" --frame ||
        die "rendering failed (see above)"
fi

# ---- Assemble each stale sheet, check it, then put it and its frames file in place.
for p in "${stale[@]}"; do
    files=(); width=0; height=0
    for ((f = pic_first[p]; f < pic_first[p] + pic_count[p]; f++)); do
        files+=("$work/f$f.bmp")
        width=$((width + fr_w[f])); [[ ${fr_h[f]} -gt $height ]] && height=${fr_h[f]}
    done
    sheet="$work/sheet$p.bmp"
    if [[ ${#files[@]} -eq 1 ]]; then
        mv "${files[0]}" "$sheet"
    else
        convert "${files[@]}" -background "$key" +append -type truecolor "BMP3:$sheet" ||
            die "convert +append failed for ${pic_out[p]}"
    fi
    got="$(identify -format '%wx%h' "$sheet")"
    [[ "$got" == "${width}x$height" ]] || die "${pic_out[p]} came out $got, its frames file says ${width}x$height"
    if [[ ${pic_opaque[p]} -eq 1 ]]; then
        holes="$(convert "$sheet" -fill black +opaque "$key" -fill white -opaque "$key" -format '%[fx:round(mean*w*h)]' info:)"
        [[ "$holes" -eq 0 ]] ||
            die "${pic_out[p]} is marked opaque but $holes of its pixels are the transparent colour; draw over the whole picture"
    fi
    mkdir -p "$(dirname "$out/${pic_out[p]}")" "$(dirname "$out/${pic_frames[p]}")"
    mv -f "$sheet" "$out/${pic_out[p]}"
    mv -f "$work/frames$p.txt" "$out/${pic_frames[p]}"
done

# ---- The particle textures, each from its own drawing.
made_particles=0
for ((i = 0; i < ${#particles[@]}; i += 4)); do
    bmp="$out/${particles[i]}"; svg="$src/${particles[i + 3]}"
    [[ -f "$bmp" && "$bmp" -nt "$svg" && ! "$script" -nt "$bmp" ]] && continue
    "$script" --particle "$svg" "${particles[i + 1]}" "${particles[i + 2]}" "$bmp"
    made_particles=$((made_particles + 1))
done

echo "build-art: ${#stale[@]} made, $((cur + 1 - ${#stale[@]})) up to date; $made_particles particle textures made"
