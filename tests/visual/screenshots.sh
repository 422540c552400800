#!/usr/bin/env bash
# The window runner under Xvfb (Mesa's software renderer): screenshots of the loading screen and
# the hub in both languages and on phone and tablet shapes, each checked for the window's size and for not being blank.
# usage: screenshots.sh DINOWORKS PNG_CHECK OUT_DIR [smoke]
# "smoke" takes only the loading screen and the hub: the sanitizer build's window check, where
# every frame of the software rasteriser costs many times more.
set -euo pipefail
exe=$1 check=$2 out=$3 mode=${4:-all}
mkdir -p "$out"
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
here=$(cd "$(dirname "$0")" && pwd)
# One window run on a fresh save, its last frame saved and checked: name lang size flags...
shoot_with() {
  local name=$1 lang=$2 size=$3
  shift 3
  rm -rf "$data"/*
  xvfb-run -a -s "-screen 0 1400x2800x24" "$exe" --lang "$lang" --data-dir "$data" \
    --window "$size" "$@" --screenshot "$out/$name.png" > "$out/$name.log" 2>&1 || {
      echo "window run for $name failed:"; cat "$out/$name.log"; return 1; }
  "$check" "$out/$name.png" "${size%x*}" "${size#*x}"
}
shoot() { shoot_with "$1" "$2" "$4" --frames "$3"; }  # name lang frames size
shoot loading_cn cn 3 540x960
shoot hub_cn cn 240 540x960
if [ "$mode" = smoke ]; then echo "screenshots: smoke passed"; exit 0; fi
# The adventure, through its development entry: each dinosaur on the field, an attack, a burst
# of coins, a fight with an enemy. The script's checks must pass too.
shoot_script() { shoot_with "$1" "$2" "$4" --script "$here/$3"; }  # name lang script size
# The hub on other shapes, stepped through its script (only its last frame is drawn); the hub
# above plays its 240 frames in real time, each drawn, as the game does.
shoot_script hub_en en hub.txt 540x960
shoot_script hub_phone_en en hub.txt 1080x2340
shoot_script hub_tablet_en en hub.txt 768x1024
# The carousel scrolling, drawn every frame as the game draws it (skies switch, shadows follow).
shoot_with hub_scroll_cn cn 540x960 --draw-every-frame --script "$here/hub_scroll.txt"
shoot_script adventure_dino1_cn cn adventure_dino1.txt 540x960
shoot_script adventure_dino2_en en adventure_dino2.txt 540x960
shoot_script adventure_dino3_en en adventure_dino3.txt 540x960
shoot_script adventure_dino4_cn cn adventure_dino4.txt 540x960
shoot_script adventure_dino5_cn cn adventure_dino5.txt 540x960
shoot_script adventure_attack_cn cn adventure_attack.txt 540x960
shoot_script adventure_coins_en en adventure_coins.txt 540x960
shoot_script adventure_fight_cn cn adventure_fight.txt 540x960
shoot_script adventure_fight_en en adventure_fight.txt 540x960
shoot_script adventure_menu_cn cn adventure_menu.txt 540x960
shoot_script adventure_menu_en en adventure_menu.txt 540x960
shoot_script adventure_time_end_cn cn adventure_time_end.txt 540x960
shoot_script adventure_countdown_cn cn adventure_countdown.txt 540x960
shoot_script adventure_countdown_en en adventure_countdown.txt 540x960
shoot_script adventure_end_cn cn adventure_end_cn.txt 540x960
shoot_script adventure_end_en en adventure_end_en.txt 540x960
shoot_script adventure_offer_cn cn adventure_offer.txt 540x960
shoot_script adventure_offer_en en adventure_offer.txt 540x960
echo "screenshots: 24 passed, 0 failed"
