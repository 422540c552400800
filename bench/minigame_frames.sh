#!/usr/bin/env bash
# The mini-games' frame times beside the hub's under Xvfb (Mesa's software renderer) at 540 x 960
# with two rasteriser threads.
# usage: bench/minigame_frames.sh [BUILD_DIR]
set -euo pipefail
build=${1:-build}
LP_NUM_THREADS=2 xvfb-run -a -s "-screen 0 1400x2800x24" "$build/bench/bench_minigame_frames" --window 540x960
