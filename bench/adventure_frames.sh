#!/usr/bin/env bash
# The adventure's frame times in a real window (Xvfb with Mesa's software renderer) at 540 x 960
# with two rasteriser threads: the busy moment of bench/adventure_busy.txt, each frame's times
# written by the window runner's --profile, then the median and p99 of the last 120 adventure
# frames with where the time goes. Numbers are printed, never checked.
# usage: bench/adventure_frames.sh [BUILD_DIR]
set -euo pipefail
build=${1:-build}
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
LP_NUM_THREADS=2 xvfb-run -a -s "-screen 0 1400x2800x24" "$build/app/dinoworks" --lang cn --data-dir "$work/data" \
  --window 540x960 --script "$here/adventure_busy.txt" --profile "$work/frames.csv" > "$work/run.log" 2>&1
python3 - "$work/frames.csv" <<'PY'
import csv, statistics, sys
rows = [r for r in csv.DictReader(open(sys.argv[1])) if int(r["mesh_draws"]) > 30][-120:]
total = sorted(float(r["total_ms"]) for r in rows)
print(f"adventure at 540x960, LP_NUM_THREADS=2: median {total[len(total) // 2]:.1f} ms, "
      f"p99 {total[min(len(total) - 1, len(total) * 99 // 100)]:.1f} ms over {len(rows)} frames")
for k in ["update_ms", "shadow_gpu_ms", "opaque_gpu_ms", "sky_gpu_ms", "ui_gpu_ms", "draw_calls", "triangles", "shadow_triangles"]:
    print(f"  median {k}: {statistics.median(float(r[k]) for r in rows):.1f}")
PY
