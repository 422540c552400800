#!/usr/bin/env bash
# Kill trials: the autoplayer plays its short course on one data folder and is killed with
# SIGKILL at random moments, again and again. After every kill the save must open, and nothing
# it had committed may be gone: the parts fitted, the levels reached, the dinosaurs unlocked, the
# first run and the lesson only ever move forward. At the end it plays on to the end of its course.
# usage: kill_trials.sh DINOWORKS [KILLS] [SEED]
set -euo pipefail
exe=$1 kills=${2:-1000} seed=${3:-1}
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
save="$data/save"
RANDOM=$seed
# Saved values that never go back once committed.
monotone=(First isTeach puzCount game1Level game3Level lockArrIntList0 signArrIntList0)
declare -A last
snapshot() {
  local store
  if ! store=$("$exe" --print-store --data-dir "$save" 2>"$data/err"); then
    echo "kill $1: the save does not open: $(cat "$data/err")"
    exit 1
  fi
  grep -qi "set aside\|damaged\|corrupt" "$data/err" && { echo "kill $1: the save was damaged: $(cat "$data/err")"; exit 1; }
  for key in "${monotone[@]}"; do
    local v
    v=$(printf '%s\n' "$store" | awk -F'\t' -v k="$key" '$1 == k { print $3 }')
    v=${v:-0}
    local before=${last[$key]:-0}
    if [ "$v" -lt "$before" ]; then
      echo "kill $1: saved $key went back from $before to $v"
      exit 1
    fi
    last[$key]=$v
  done
}
killed=0
for ((k = 1; k <= kills; ++k)); do
  "$exe" --headless --autoplay --course short --seed $((seed + k)) --data-dir "$save" > "$data/run.log" 2>&1 &
  pid=$!
  # Anywhere from the first frames to well into play.
  sleep "0.$(printf '%03d' $((RANDOM % 250 + 5)))"
  if kill -KILL "$pid" 2>/dev/null; then killed=$((killed + 1)); fi
  wait "$pid" 2>/dev/null || true
  snapshot "$k"
done
# And on to the end of the course from wherever the last kill left it.
status=0
"$exe" --headless --autoplay --course short --seed "$seed" --data-dir "$save" > "$data/run.log" 2>&1 || status=$?
if [ "$status" -ne 0 ] || ! grep -q '^autoplay finished$' "$data/run.log"; then
  grep -v '^\[Log\]\|^\[Warning\]' "$data/run.log" | tail -30
  echo "after $killed kills the autoplayer did not finish (status $status)"
  exit 1
fi
snapshot end
[ "${last[puzCount]}" = 41 ] || { echo "dinosaur 1 is not complete after the trials (puzCount ${last[puzCount]})"; exit 1; }
echo "kill trials: $killed kills, nothing committed was lost, and the course was finished"
