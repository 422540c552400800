#!/usr/bin/env bash
# The reward panels in the window runner under Xvfb (Mesa's software renderer), in both
# languages: the gift list, the flying gold, the sign-in after three claims, the chest opening
# and the two offers, and the gift list in a workshop. Each run is a script (tests/visual/rewards/) whose checks must pass; each
# picture is checked for the window's size and for not being blank.
# usage: reward_screenshots.sh DINOWORKS PNG_CHECK OUT_DIR
set -euo pipefail
exe=$1 check=$2 out=$3
here=$(cd "$(dirname "$0")" && pwd)
mkdir -p "$out"
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
count=0
for lang in cn en; do
  for shot in gifts flygold sign3 chest goldoffer itemoffer workshop; do
    rm -rf "$data"/*
    name="reward_${shot}_$lang"
    xvfb-run -a -s "-screen 0 1400x2800x24" "$exe" --lang "$lang" --data-dir "$data" --window 540x960 \
      --script "$here/rewards/$shot.txt" --screenshot "$out/$name.png" > "$out/$name.log" 2>&1 || {
        echo "window run for $name failed:"; cat "$out/$name.log"; exit 1; }
    "$check" "$out/$name.png" 540 960
    count=$((count + 1))
  done
done
echo "reward screenshots: $count passed, 0 failed"
