#!/usr/bin/env bash
# Soak: the bot plays every level at every difficulty over several seeds under
# the sanitizer build, in parallel. Each run must print a valid summary with a
# result of completed, game_over or timeout and nothing from a sanitizer on
# stderr; then the game starts again on the save folder the run left, and must
# exit 0 and read back the totals the summary reported. Prints a table and
# exits non-zero when any run failed.
#   bench/soak.sh [seeds, default 3] [parallel jobs, default nproc/2]
# Environment: PULPSTREET (default build/test/pulpstreet), SOAK_SECONDS (game
# seconds a run may last, default 300), SOAK_DIR (where the runs' files go and
# stay; without it they go to a temporary folder, kept only when a run failed).
set -euo pipefail
self=$(realpath "$0")
cd "$(dirname "$self")/.."
game=${PULPSTREET:-build/test/pulpstreet}
seconds=${SOAK_SECONDS:-300}

if [ "${1:-}" = --one ]; then
  # One run: level, difficulty, seed, folder of the run. Prints one table row.
  level=$2 difficulty=$3 seed=$4 dir=$5
  mkdir -p "$dir"
  export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
  export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
  rc=0
  "$game" --headless --bot --level "$level" --difficulty "$difficulty" --seed "$seed" --max-seconds "$seconds" \
          --save-dir "$dir/save" >"$dir/out" 2>"$dir/err" || rc=$?
  rc2=0
  "$game" --headless --level 1 --difficulty "$difficulty" --frames 1 --save-dir "$dir/save" \
          >"$dir/again.out" 2>"$dir/again.err" || rc2=$?
  python3 - "$level" "$difficulty" "$seed" "$dir" "$rc" "$rc2" <<'PY'
import json, re, sys
level, difficulty, seed, d, rc, rc2 = sys.argv[1:]
sanitizer = re.compile(r"AddressSanitizer|LeakSanitizer|UndefinedBehaviorSanitizer|runtime error:")
problems, result = [], "-"
def summary(name):
    lines = open(f"{d}/{name}").read().strip().splitlines()
    try:
        return json.loads(lines[-1]) if lines else None
    except ValueError:
        return None
first = summary("out")
if rc != "0": problems.append(f"exit {rc}")
if first is None or not isinstance(first, dict):
    problems.append("no valid JSON summary")
    first = {}
result = first.get("result", "-")
if first and result not in ("completed", "game_over", "timeout"): problems.append(f"result {result}")
if sanitizer.search(open(f"{d}/err").read()): problems.append("sanitizer report")
again = summary("again.out")
if rc2 != "0": problems.append(f"reload exit {rc2}")
if sanitizer.search(open(f"{d}/again.err").read()): problems.append("sanitizer report on reload")
if again is None:
    problems.append("reload: no valid JSON summary")
elif first:
    for key in ("total_oranges", "unlocked_level"):
        if again.get(key) != first.get(key):
            problems.append(f"reload: {key} {again.get(key)} != {first.get(key)}")
secs = first.get("game_seconds")
secs = f"{secs:.0f}" if isinstance(secs, (int, float)) else "-"
status = "ok" if not problems else "FAIL: " + "; ".join(problems) + f" ({d})"
print(f"| {level} | {difficulty} | {seed} | {result} | {secs} | {first.get('total_oranges', '-')} | {status} |")
PY
  exit 0
fi

seeds=${1:-3}
jobs=${2:-$(( $(nproc) / 2 > 0 ? $(nproc) / 2 : 1 ))}
if [ ! -x "$game" ]; then
  echo "soak: $game is missing; build it with scripts/test.sh (or set PULPSTREET)" >&2
  exit 2
fi
if [ -n "${SOAK_DIR:-}" ]; then work=$SOAK_DIR; mkdir -p "$work"; else work=$(mktemp -d); fi
levels=$(ls assets/Levels | sed -n 's/^Level\([0-9]*\)\.json$/\1/p' | sort -n)
rows=$(for level in $levels; do for difficulty in 0 1 2 3; do for seed in $(seq 1 "$seeds"); do
         echo "$level $difficulty $seed $work/L$level-D$difficulty-S$seed"
       done; done; done |
       xargs -P "$jobs" -L 1 "$self" --one | sort -t '|' -k2,2n -k3,3n -k4,4n || true)
expected=$(( $(wc -w <<<"$levels") * 4 * seeds ))
echo "| level | difficulty | seed | result | game s | oranges | status |"
echo "|---|---|---|---|---|---|---|"
echo "$rows"
failures=$(grep -c 'FAIL' <<<"$rows" || true)
done_runs=$(grep -c '^|' <<<"$rows" || true)
echo "soak: $done_runs of $expected runs checked, $failures failed"
if [ "$failures" -eq 0 ] && [ "$done_runs" -eq "$expected" ]; then
  [ -n "${SOAK_DIR:-}" ] || rm -rf "$work"
  exit 0
fi
# The failed runs' output and save folders stay for a look.
echo "soak: the runs are kept in $work"
exit 1
