#!/usr/bin/env bash
# The two mini-games in the window runner under Xvfb (Mesa's software renderer), reached and
# played by scripts in both languages: each cake board in play, the cake game's win and lose
# panels, and the ball mazes of levels 1, 20 and 40 at the start and played to the end by the
# ball itself (the win panel over the painted maze). Each picture is the last frame, when its
# script ends; the script's checks must pass and the picture must be the window's size and not
# blank.
# usage: minigame_screenshots.sh DINOWORKS PNG_CHECK OUT_DIR
set -euo pipefail
exe=$1 check=$2 out=$3
mkdir -p "$out"
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
played=0
shoot() {  # name lang script-lines
  local name=$1 lang=$2 lines=$3
  rm -rf "$data"/*
  printf '%b\n' "$lines" > "$out/$name.txt"
  xvfb-run -a -s "-screen 0 1400x2800x24" "$exe" --lang "$lang" --data-dir "$data" --window 540x960 \
    --script "$out/$name.txt" --screenshot "$out/$name.png" > "$out/$name.log" 2>&1 || {
      echo "window run for $name failed:"; cat "$out/$name.log"; return 1; }
  "$check" "$out/$name.png" 540 960
  played=$((played + 1))
}
# The cake game at a level of each board.
cake() { echo "wait 1.5\nset App.game1Level $1\ngo Game1\nwait 2.4\n${2:-}"; }
shoot cake_board1_cn cn "$(cake 1)"
shoot cake_board2_en en "$(cake 10)"
shoot cake_board3_cn cn "$(cake 20)"
shoot cake_board4_en en "$(cake 35)"
# (The interstitial that comes with a panel fails to show, so the panel is what is seen.)
shoot cake_win_cn cn "$(cake 3 'ad fail-show\nset game1_play.hitScore 0\nwait 2\nexpect active winBan == true')"
shoot cake_lose_cn cn "$(cake 8 'ad fail-show\nset game1_play.isLost 0\nwait 1.6\nexpect active loseBan == true')"
shoot cake_lose_en en "$(cake 8 'ad fail-show\nset game1_play.isLost 0\nwait 1.6\nexpect active loseBan == true')"
# The ball maze.
maze() { echo "wait 1.5\nset App.game3Level $1\ngo Game3\nwait 1.5\n${2:-}"; }
shoot maze1_start_cn cn "$(maze 1)"
shoot maze20_start_en en "$(maze 20)"
shoot maze40_start_cn cn "$(maze 40)"
shoot maze1_done_en en "$(maze 1 'ad fail-show\nspeed 8\nsolve\nwait 30\nexpect active winBan == true')"
shoot maze20_done_cn cn "$(maze 20 'ad fail-show\nspeed 8\nsolve\nwait 50\nexpect active winBan == true')"
shoot maze40_done_en en "$(maze 40 'ad fail-show\nspeed 8\nsolve\nwait 90\nexpect active winBan == true')"
echo "mini-game screenshots: $played passed, 0 failed"
