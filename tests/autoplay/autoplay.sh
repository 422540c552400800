#!/usr/bin/env bash
# The autoplayer from a fresh data folder: it must finish its course, and the save it leaves must
# hold what a child who played that far would have (every model part counted, the mini-game
# levels moved on).
# usage: autoplay.sh DINOWORKS short|full SEED
set -euo pipefail
exe=$1 course=$2 seed=$3
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
log="$data/autoplay.log"
status=0
"$exe" --headless --autoplay --course "$course" --seed "$seed" --data-dir "$data/save" > "$log" 2>&1 || status=$?
grep -v '^\[Log\]\|^\[Warning\]' "$log" | tail -40
if [ "$status" -ne 0 ] || ! grep -q '^autoplay finished$' "$log"; then
  echo "autoplay ($course, seed $seed) did not finish: exit status $status"
  exit 1
fi
# What the summary says was done, against what the course asks for.
summary() { grep -o "$1" "$log" | head -1; }
number() { summary "$1" | grep -o '[0-9][0-9]*' | tail -1; }
need() {  # what count-pattern least
  local n
  n=$(number "$2")
  if [ "${n:-0}" -lt "$3" ]; then echo "autoplay ($course, seed $seed): $1 is '${n:-none}', wanted at least $3"; exit 1; fi
}
if grep -q '^  defect ' "$log"; then
  echo "autoplay ($course, seed $seed) found defects:"
  grep '^  defect ' "$log"
  exit 1
fi
need "adventures played" 'adventures [0-9]*' 1
need "adventure gold" 'adventures [0-9]* (gold [0-9]*' 1
if [ "$course" = full ]; then
  need "cake boards won" 'cake boards won [0-9]*' 4
  need "mazes won" 'mazes won [0-9]*' 40
  need "dinosaurs bought" 'dinosaurs bought [0-9]*' 4
  need "weapons bought" 'weapons bought [0-9]*' 1
  need "decorations bought" 'decorations bought [0-9]*' 1
  need "sign-ins" 'sign-ins [0-9]*' 3
fi
store=$("$exe" --print-store --data-dir "$data/save")
value() { printf '%s\n' "$store" | awk -F'\t' -v k="$1" '$1 == k { print $3 }'; }
check() {  # key expected
  local got
  got=$(value "$1")
  if [ "$got" != "$2" ]; then echo "saved $1 is '$got', expected '$2'"; exit 1; fi
}
check First 1
check isTeach 2
check puzCount 41
if [ "$course" = full ]; then
  check puzCount2 48
  check puzCount3 53
  check puzCount4 41
  check puzCount5 65
  for i in 1 2 3 4; do check "lockArrIntList$i" 1; done
  level=$(value game3Level)
  if [ "${level:-0}" -le 40 ]; then echo "saved game3Level is '$level': not every maze was won"; exit 1; fi
else
  level=$(value game3Level)
  if [ "${level:-0}" -le 1 ]; then echo "saved game3Level is '$level': no maze was won"; exit 1; fi
fi
echo "autoplay ($course, seed $seed): finished and saved"
