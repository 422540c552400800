#!/usr/bin/env bash
# The window runner under Xvfb (Mesa's software renderer): screenshots of the loading screen and
# the hub in both languages and on phone and tablet shapes, the adventure and the mini-games, each
# checked for the window's size and for not being blank.
# usage: screenshots.sh DINOWORKS PNG_CHECK OUT_DIR
set -euo pipefail
exe=$1 check=$2 out=$3
mkdir -p "$out"
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
shoot() {  # name lang frames size
  local name=$1 lang=$2 frames=$3 size=$4
  rm -rf "$data"/*
  xvfb-run -a -s "-screen 0 1400x2800x24" "$exe" --lang "$lang" --data-dir "$data" \
    --window "$size" --frames "$frames" --screenshot "$out/$name.png" > "$out/$name.log" 2>&1 || {
      echo "window run for $name failed:"; cat "$out/$name.log"; return 1; }
  "$check" "$out/$name.png" "${size%x*}" "${size#*x}"
}
# A screen reached and played by a script; the picture is the last frame, when the script ends.
played=0
shoot_played() {  # name lang script-lines
  local name=$1 lang=$2 lines=$3
  rm -rf "$data"/*
  printf '%b\n' "$lines" > "$out/$name.txt"
  xvfb-run -a -s "-screen 0 1400x2800x24" "$exe" --lang "$lang" --data-dir "$data" --window 540x960 \
    --script "$out/$name.txt" --screenshot "$out/$name.png" > "$out/$name.log" 2>&1 || {
      echo "window run for $name failed:"; cat "$out/$name.log"; return 1; }
  "$check" "$out/$name.png" 540 960
  played=$((played + 1))
}
shoot loading_cn cn 3 540x960
shoot hub_cn cn 240 540x960
shoot hub_en en 240 540x960
shoot hub_phone_en en 240 1080x2340
shoot hub_tablet_en en 240 768x1024
# The adventure, through its development entry: each dinosaur on the field, an attack, a burst
# of coins. The script's checks must pass too.
here=$(cd "$(dirname "$0")" && pwd)
shoot_script() {  # name lang script size
  local name=$1 lang=$2 script=$3 size=$4
  rm -rf "$data"/*
  xvfb-run -a -s "-screen 0 1400x2800x24" "$exe" --lang "$lang" --data-dir "$data" \
    --window "$size" --script "$here/$script" --screenshot "$out/$name.png" > "$out/$name.log" 2>&1 || {
      echo "window run for $name failed:"; cat "$out/$name.log"; return 1; }
  "$check" "$out/$name.png" "${size%x*}" "${size#*x}"
}
shoot_script adventure_dino1_cn cn adventure_dino1.txt 540x960
shoot_script adventure_dino3_en en adventure_dino3.txt 540x960
shoot_script adventure_dino5_cn cn adventure_dino5.txt 540x960
shoot_script adventure_attack_cn cn adventure_attack.txt 540x960
shoot_script adventure_coins_en en adventure_coins.txt 540x960
# The cake game: each board in play, the win and the lose panels.
cake() { echo "wait 1.5\nset App.game1Level $1\ngo Game1\nwait 2.4\n${2:-}"; }
shoot_played cake_board1_cn cn "$(cake 1)"
shoot_played cake_board2_en en "$(cake 10)"
shoot_played cake_board3_cn cn "$(cake 20)"
shoot_played cake_board4_en en "$(cake 35)"
# (The interstitial that comes with a panel fails to show, so the panel is what is seen.)
shoot_played cake_win_cn cn "$(cake 3 'ad fail-show\nset game1_play.hitScore 0\nwait 2')"
shoot_played cake_lose_cn cn "$(cake 8 'ad fail-show\nset game1_play.isLost 0\nwait 1.6')"
shoot_played cake_lose_en en "$(cake 8 'ad fail-show\nset game1_play.isLost 0\nwait 1.6')"
# The ball maze: levels 1, 20 and 40 at the start, and played to the end by the ball itself (the
# win panel over the painted maze).
maze() { echo "wait 1.5\nset App.game3Level $1\ngo Game3\nwait 1.5\n${2:-}"; }
shoot_played maze1_start_cn cn "$(maze 1)"
shoot_played maze20_start_en en "$(maze 20)"
shoot_played maze40_start_cn cn "$(maze 40)"
shoot_played maze1_done_en en "$(maze 1 'ad fail-show\nspeed 8\nsolve\nwait 30\nexpect active winBan == true')"
shoot_played maze20_done_cn cn "$(maze 20 'ad fail-show\nspeed 8\nsolve\nwait 50\nexpect active winBan == true')"
shoot_played maze40_done_en en "$(maze 40 'ad fail-show\nspeed 8\nsolve\nwait 90\nexpect active winBan == true')"
echo "screenshots: $((10 + played)) passed, 0 failed"
