#!/usr/bin/env bash
# The screen tour's path without the pictures: tour.txt played headless in both languages, so
# every panel it opens is still there to be opened with the taps it makes (a tap on a name that
# is not on the screen fails the run). The pictures themselves are taken by scripts/tour.
# usage: tour_headless.sh DINOWORKS
set -euo pipefail
exe=$1
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
grep -v '^shot ' "$here/tour.txt" > "$work/tour.txt"
for lang in cn en; do
  rm -rf "$work/save"
  if ! "$exe" --headless --lang "$lang" --data-dir "$work/save" --script "$work/tour.txt" > "$work/run.log" 2>&1; then
    echo "the tour's path ($lang) failed:"
    grep -v '^\[Log\]\|^\[Warning\]\|^at ' "$work/run.log" | tail -20
    exit 1
  fi
  # Every picture, sound and text a screen on the way asks for is there.
  if grep -q "not found; using an empty one" "$work/run.log"; then
    echo "the tour's path ($lang) asks for what is not there:"
    grep "not found; using an empty one" "$work/run.log" | sort -u
    exit 1
  fi
done
echo "the tour's path plays in both languages"
