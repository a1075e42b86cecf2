#!/usr/bin/env bash
# Cold start of the window game: runs it under Xvfb RUNS times (default 5),
# each on a fresh save folder, to its first frame, and prints the median and
# the largest first_frame_seconds of the window's summary line, then where
# the median run spent its start-up (from the --verbose log).
#
#   bench/cold_start.sh [runs] [scene] [game options...]
#   bench/cold_start.sh 5 Splash
#   bench/cold_start.sh 9 Empty --assets tests/data/assets
#
# GAME picks the program (default build/release/pulpstreet).
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-5}
scene=${2:-Splash}
shift $(( $# > 2 ? 2 : $# ))
game=${GAME:-build/release/pulpstreet}
command -v xvfb-run >/dev/null || { echo "cold_start: xvfb-run is not installed" >&2; exit 1; }
[ -x "$game" ] || { echo "cold_start: no $game; build it with scripts/build.sh" >&2; exit 1; }
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

for i in $(seq 1 "$runs"); do
    out="$scratch/run$i.txt"
    if ! xvfb-run -a -s "-screen 0 1280x720x24" "$game" --scene "$scene" --frames 1 --verbose \
            --screenshot "$scratch/shot$i.png" --save-dir "$scratch/save$i" "$@" >"$out" 2>&1; then
        echo "cold_start: run $i failed:" >&2
        cat "$out" >&2
        exit 1
    fi
    seconds=$(grep -o '"first_frame_seconds":[0-9.eE+-]*' "$out" | cut -d: -f2)
    echo "$seconds $i" >>"$scratch/times.txt"
done

sort -g "$scratch/times.txt" >"$scratch/sorted.txt"
median_line=$(sed -n "$(( (runs + 1) / 2 ))p" "$scratch/sorted.txt")
median=${median_line% *}
max=$(tail -n 1 "$scratch/sorted.txt" | cut -d' ' -f1)
printf 'scene %s, %d runs: first frame median %.3f s, max %.3f s\n' "$scene" "$runs" "$median" "$max"
grep -h 'start-up:' "$scratch/run${median_line#* }.txt" | sed 's/^.*start-up:/median run:/'
