#!/usr/bin/env bash
# The workshops in the window runner under Xvfb (Mesa's software renderer), in both languages:
# each workshop at its start, dinosaur 1 with ten parts, the reward panel after a fitted part,
# the menu, a complete model, the hub's mini-game chooser, and dinosaur 1 painted and decorated
# with each page of the shop photographed on the way (decorated_<language>/page1.png …
# page5.png). Each run is a script (tests/visual/workshop/) whose checks must pass; each picture
# is checked for the window's size and for not being blank. The two languages run side by side.
# usage: workshop_screenshots.sh DINOWORKS PNG_CHECK OUT_DIR
set -euo pipefail
exe=$1 check=$2 out=$3
here=$(cd "$(dirname "$0")" && pwd)
mkdir -p "$out"
shots="start1 start2 start3 start4 start5 ten panel menu done hubgames decorated"
run_language() {
  local lang=$1 data
  data=$(mktemp -d)
  for shot in $shots; do
    rm -rf "${data:?}"/*
    local name="workshop_${shot}_$lang"
    # Pictures a script takes on its way (`shot FILE`) land in its own folder.
    local pages=""
    if grep -q '^shot ' "$here/workshop/$shot.txt"; then
      pages="$out/${shot}_$lang"
      rm -rf "$pages" && mkdir -p "$pages"
    fi
    (cd "${pages:-$out}" && xvfb-run -a -s "-screen 0 1400x2800x24" "$exe" --lang "$lang" --data-dir "$data" --window 540x960 \
      --script "$here/workshop/$shot.txt" --screenshot "$out/$name.png") > "$out/$name.log" 2>&1 || {
        echo "window run for $name failed:"; cat "$out/$name.log"; rm -rf "$data"; return 1; }
    "$check" "$out/$name.png" 540 960 || { rm -rf "$data"; return 1; }
    if [ -n "$pages" ]; then
      for page in "$pages"/*.png; do
        "$check" "$page" 540 960 || { rm -rf "$data"; return 1; }
      done
    fi
  done
  rm -rf "$data"
}
run_language cn & cn=$!
run_language en & en=$!
status=0
wait $cn || status=1
wait $en || status=1
[ $status -eq 0 ] && echo "workshop screenshots: 32 passed, 0 failed"
exit $status
