#!/usr/bin/env bash
# The window's frame rate mid-fight beside a bare clear-and-swap in the same
# run, at a laptop's screen (1280 x 720) and a phone's (2340 x 1080), under
# Xvfb. Prints a markdown table; the ratio is what a frame of the game costs
# against the least a frame can cost on this machine's GL.
#   bench/window.sh [build dir, default build/release]
set -euo pipefail
cd "$(dirname "$(realpath "$0")")/.."
bench=${1:-build/release}/bench/pulp_window_bench
echo "| screen | bare fps | mid-fight fps | ratio |"
echo "|---|---|---|---|"
for size in 1280x720 2340x1080; do
  json=$(PULP_BENCH_SIZE=$size xvfb-run -a -s "-screen 0 ${size}x24" "$bench" \
           --benchmark_filter='ClearAndSwap|LevelMidFight' --benchmark_format=json 2>/dev/null)
  printf '%s' "$json" | python3 -c '
import json, sys
d = json.load(sys.stdin)
fps = {b["name"].split("/")[0]: b["fps"] for b in d["benchmarks"]}
bare, fight = fps["ClearAndSwap"], fps["LevelMidFight"]
print("| %s | %.0f | %.1f | %.2f |" % (sys.argv[1], bare, fight, fight / bare))' "$size"
done
