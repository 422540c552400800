#!/usr/bin/env bash
# The more-games row and the grown-ups' gate in the window under Xvfb, in both languages, with
# the sample catalogue served on a loopback port: the settings menu with the row of pictures,
# the gate's hold step and its sum step. Each screenshot is checked for the window's size and
# for not being blank, and each script checks what is on the screen.
# usage: catalogue_screens.sh DINOWORKS PNG_CHECK CATALOGUE_SERVER SAMPLE_DIR OUT_DIR
set -euo pipefail
exe=$1 check=$2 server=$3 sample=$4 out=$5
mkdir -p "$out"
work=$(mktemp -d)
"$server" --root "$sample" --port 0 > "$work/server.log" 2>&1 &
server_pid=$!
trap 'kill $server_pid 2>/dev/null || true; rm -rf "$work"' EXIT
for _ in $(seq 1 100); do grep -q "^catalogue server" "$work/server.log" && break; sleep 0.05; done
url=$(sed -n 's/^catalogue server: \(http[^ ]*\).*/\1/p' "$work/server.log")
[ -n "$url" ] || { echo "the catalogue server did not start:"; cat "$work/server.log"; exit 1; }

cat > "$work/row.txt" <<'SCRIPT'
wait 2
wait network
tap menuBtn
frames 20
expect active moreGames == true
expect active moreGame0 == true
expect active moreGame2 == true
SCRIPT
cat > "$work/hold.txt" <<'SCRIPT'
wait 2
wait network
tap menuBtn
frames 20
tap moreGame1
frames 20
expect active gateHold == true
SCRIPT
# The hold lasts 200 frames (over 3 s at 60 frames a second), then the sum shows.
cat > "$work/sum.txt" <<'SCRIPT'
wait 2
wait network
tap menuBtn
frames 20
tap moreGame1
frames 5
drag gateHoldBtn to gateHoldBtn frames 200
frames 20
expect active gateSum == true
expect market ==
SCRIPT

shoot() {  # name lang script
  local name=$1 lang=$2 script=$3
  rm -rf "$work/data"; mkdir -p "$work/data"
  xvfb-run -a -s "-screen 0 1400x2800x24" "$exe" --lang "$lang" --data-dir "$work/data" --window 540x960 \
    --catalogue-url "$url" --script "$script" --screenshot "$out/$name.png" > "$out/$name.log" 2>&1 || {
      echo "window run for $name failed:"; grep -v "^at \|^\[Log\]" "$out/$name.log" | tail -20; return 1; }
  "$check" "$out/$name.png" 540 960
}
for lang in cn en; do
  shoot "more_games_$lang" $lang "$work/row.txt"
  shoot "gate_hold_$lang" $lang "$work/hold.txt"
  shoot "gate_sum_$lang" $lang "$work/sum.txt"
done
echo "catalogue screenshots: 6 passed, 0 failed"
