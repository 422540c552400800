#!/usr/bin/env bash
# Runs the screen tour (tour.txt) in the window runner under Xvfb for each language and size,
# checks every picture for its size and real content, and writes a contact sheet of each run.
# With CATALOGUE_SERVER and CATALOGUE_ROOT set, the sample catalogue is served on a loopback port
# so the more-games row shows its pictures.
# usage: tour.sh DINOWORKS PNG_CHECK CONTACT_SHEET OUT_DIR [SIZES...]
set -euo pipefail
exe=$(realpath "$1") check=$(realpath "$2") sheet=$(realpath "$3") out=$4
shift 4
sizes=("$@")
[ ${#sizes[@]} -gt 0 ] || sizes=(540x960 1080x2340)
here=$(cd "$(dirname "$0")" && pwd)
mkdir -p "$out"
out=$(cd "$out" && pwd)
data=$(mktemp -d)
server_pid=
trap 'if [ -n "$server_pid" ]; then kill "$server_pid" 2>/dev/null || true; fi; rm -rf "$data"' EXIT
catalogue=()
if [ -n "${CATALOGUE_SERVER:-}" ] && [ -n "${CATALOGUE_ROOT:-}" ]; then
  "$CATALOGUE_SERVER" --root "$CATALOGUE_ROOT" --port 0 > "$data/server.log" 2>&1 &
  server_pid=$!
  for _ in $(seq 1 100); do grep -q "^catalogue server" "$data/server.log" && break; sleep 0.05; done
  url=$(sed -n 's/^catalogue server: \(http[^ ]*\).*/\1/p' "$data/server.log")
  [ -n "$url" ] || { echo "the catalogue server did not start:"; cat "$data/server.log"; exit 1; }
  catalogue=(--catalogue-url "$url")
fi
count=0
for lang in cn en; do
  for size in "${sizes[@]}"; do
    dir="$out/${lang}_$size"
    rm -rf "$dir" "$data/save"
    mkdir -p "$dir"
    (cd "$dir" && xvfb-run -a -s "-screen 0 1400x2800x24" "$exe" --lang "$lang" --data-dir "$data/save" --window "$size" "${catalogue[@]}" \
       --script "$here/tour.txt" > "$dir/run.log" 2>&1) || { echo "tour $lang $size failed:"; tail -20 "$dir/run.log"; exit 1; }
    shots=("$dir"/[0-9]*.png)
    wanted=$(grep -c '^shot ' "$here/tour.txt")
    [ ${#shots[@]} -eq "$wanted" ] || { echo "tour $lang $size: ${#shots[@]} screenshots of $wanted"; exit 1; }
    for p in "${shots[@]}"; do "$check" "$p" "${size%x*}" "${size#*x}" > /dev/null; count=$((count + 1)); done
    "$sheet" "$out/sheet_${lang}_$size.png" 480 7 "${shots[@]}"
  done
done
echo "tour: $count screenshots checked"
