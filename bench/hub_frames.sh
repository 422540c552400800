#!/usr/bin/env bash
# The hub's frame times under Xvfb (Mesa's software renderer) beside the one-draw floor: at
# 540 x 960 with two rasteriser threads, and at 1080 x 1920 with the default thread count.
# usage: bench/hub_frames.sh [BUILD_DIR]
set -euo pipefail
build=${1:-build}
run() { xvfb-run -a -s "-screen 0 1400x2800x24" "$build/bench/bench_hub_frames" "$@"; }
LP_NUM_THREADS=2 run --window 540x960
run --window 540x960
run --window 1080x1920 --rounds 3
