#!/usr/bin/env bash
# How fast the game simulates: a bot run of every level (Normal, seed 1, up to
# 300 game seconds), one run at a time on one core, the best of three, as game
# seconds per wall second. Prints a markdown table and the median.
#   bench/speed.sh [game, default build/release/pulpstreet] [runs per level, default 3]
set -euo pipefail
cd "$(dirname "$(realpath "$0")")/.."
game=${1:-build/release/pulpstreet}
runs=${2:-3}
core=$(( $(nproc) - 1 ))  # one core, the same for every run
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
# Every level the content has.
levels=$(ls assets/Levels | sed -n 's/^Level\([0-9]*\)\.json$/\1/p' | sort -n)
echo "| level | game s | wall s (best) | game s per wall s |"
echo "|---|---|---|---|"
rates=()
for level in $levels; do
  best=""
  for ((i = 0; i < runs; i++)); do
    rm -rf "$dir/save"
    line=$(taskset -c "$core" "$game" --headless --bot --level "$level" --difficulty 1 --seed 1 --max-seconds 300 \
                 --save-dir "$dir/save" 2>/dev/null | tail -n 1)
    best=$(printf '%s' "$line" | python3 -c '
import json, sys
d = json.load(sys.stdin)
best = sys.argv[1]
w = d["wall_seconds"]
if best and float(best.split()[1]) <= w:
    print(best)
else:
    print(d["game_seconds"], w)' "$best")
  done
  set -- $best
  rate=$(python3 -c "print(round($1 / $2))")
  rates+=("$rate")
  printf '| %s | %.0f | %.3f | %s |\n' "$level" "$1" "$2" "$rate"
done
median=$(printf '%s\n' "${rates[@]}" | sort -n | python3 -c 'import sys; v=[int(x) for x in sys.stdin]; print(v[len(v)//2] if len(v)%2 else (v[len(v)//2-1]+v[len(v)//2])//2)')
echo
echo "Median: ${median} game seconds per wall second."
