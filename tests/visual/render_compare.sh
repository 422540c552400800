#!/usr/bin/env bash
# The screens drawn the plain way under Xvfb (Mesa's software renderer): --plain-render, every
# part its own draw, no coarser stand-ins, light per pixel, sky and full shadow map each frame.
# NAME_plain.png sits beside the other visual tests' NAME.png (the game's own way) so a change in
# the look of the renderer's shortcuts can be seen; with --both this script draws both ways
# itself (NAME_fast.png), for every screen. Each picture is checked for the window's size and
# for not being blank; scripted runs must pass their checks too.
# usage: render_compare.sh DINOWORKS PNG_CHECK OUT_DIR [--both]
set -euo pipefail
exe=$1 check=$2 out=$3
modes=plain
[ "${4:-}" = --both ] && modes="fast plain"
here=$(cd "$(dirname "$0")" && pwd)
mkdir -p "$out"
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
count=0
shoot() {  # name lang size how...   (how: --frames N or --script FILE)
  local name=$1 lang=$2 size=$3
  shift 3
  for mode in $modes; do
    rm -rf "$data"/*
    local flags=()
    [ "$mode" = plain ] && flags=(--plain-render)
    xvfb-run -a -s "-screen 0 1400x2800x24" "$exe" --lang "$lang" --data-dir "$data" --window "$size" \
      "${flags[@]}" "$@" --screenshot "$out/${name}_$mode.png" > "$out/${name}_$mode.log" 2>&1 || {
        echo "window run for ${name}_$mode failed:"; cat "$out/${name}_$mode.log"; return 1; }
    "$check" "$out/${name}_$mode.png" "${size%x*}" "${size#*x}"
    count=$((count + 1))
  done
}
shoot hub_cn cn 540x960 --frames 240
shoot hub_scroll_cn cn 540x960 --draw-every-frame --script "$here/hub_scroll.txt"
shoot adventure_dino1_cn cn 540x960 --script "$here/adventure_dino1.txt"
shoot workshop_start1_cn cn 540x960 --script "$here/workshop/start1.txt"
if [ "$modes" != plain ]; then
  shoot loading_cn cn 540x960 --frames 3
  shoot hub_phone_en en 1080x2340 --frames 240
  shoot adventure_coins_en en 540x960 --script "$here/adventure_coins.txt"
  shoot reward_gifts_cn cn 540x960 --script "$here/rewards/gifts.txt"
  shoot workshop_done_en en 540x960 --script "$here/workshop/done.txt"
fi
echo "render comparison: $count pictures passed"
