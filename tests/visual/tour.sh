#!/usr/bin/env bash
# Runs the screen tour (tour.txt) in the window runner under Xvfb for each language and size,
# checks every picture for its size and real content, and writes a contact sheet of each run.
# usage: tour.sh DINOWORKS PNG_CHECK CONTACT_SHEET OUT_DIR [SIZES...]
set -euo pipefail
exe=$1 check=$2 sheet=$3 out=$4
shift 4
sizes=("$@")
[ ${#sizes[@]} -gt 0 ] || sizes=(540x960 1080x2340)
here=$(cd "$(dirname "$0")" && pwd)
mkdir -p "$out"
out=$(cd "$out" && pwd)
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
count=0
for lang in cn en; do
  for size in "${sizes[@]}"; do
    dir="$out/${lang}_$size"
    rm -rf "$dir" "$data"/*
    mkdir -p "$dir"
    (cd "$dir" && xvfb-run -a -s "-screen 0 1400x2800x24" "$exe" --lang "$lang" --data-dir "$data" --window "$size" \
       --script "$here/tour.txt" > "$dir/run.log" 2>&1) || { echo "tour $lang $size failed:"; tail -20 "$dir/run.log"; exit 1; }
    shots=("$dir"/[0-9]*.png)
    [ ${#shots[@]} -ge 20 ] || { echo "tour $lang $size: only ${#shots[@]} screenshots"; exit 1; }
    for p in "${shots[@]}"; do "$check" "$p" "${size%x*}" "${size#*x}" > /dev/null; count=$((count + 1)); done
    "$sheet" "$out/sheet_${lang}_$size.png" 480 7 "${shots[@]}"
  done
done
echo "tour: $count screenshots checked"
