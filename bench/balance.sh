#!/usr/bin/env bash
# The bot against every level at every difficulty over several seeds, runs side
# by side: how often it wins and how long a won level takes. Prints a markdown
# table, marks each cell outside its band with "!", then says which levels fall
# outside the bands and how often each side grabbed and lifted.
#   bench/balance.sh [game, default build/release/pulpstreet] [seeds, default 160] [jobs, default all cores]
#   PULP_LEVELS="6 12" bench/balance.sh ...   # only these levels
#   PULP_BALANCE_RECORD=tools/data/balance.md bench/balance.sh ...   # also keep the table there
#     (docs/content.md shows that record: rerun tools/list_content.py after it)
# 160 seeds a cell: with 10, or even 40, a cell's count of wins is too few to stay inside
# a band 30 points wide, and at 80 a won level's average length still moves by 2 to 3 s,
# while one level is only 4 to 8 s longer than the one before (docs/levels.md, "Balance").
# Bands (wins in %): Easy >= 90, Normal 60-90, Hard 35-75, Insane 15-55, falling
# with difficulty on each level; the won Normal levels take longer as they go on.
set -euo pipefail
cd "$(dirname "$(realpath "$0")")/.."
game=$(realpath "${1:-build/release/pulpstreet}")
seeds=${2:-160}
jobs=${3:-$(nproc)}
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
levels=${PULP_LEVELS:-$(ls assets/Levels | sed -n 's/^Level\([0-9]*\)\.json$/\1/p' | sort -n)}
for level in $levels; do
  for difficulty in 0 1 2 3; do
    for ((seed = 1; seed <= seeds; seed++)); do echo "$level $difficulty $seed"; done
  done
done | xargs -P "$jobs" -n 3 sh -c '
  save=$(mktemp -d -p "'"$dir"'")
  "'"$game"'" --headless --bot --level "$0" --difficulty "$1" --seed "$2" --max-seconds 900 --save-dir "$save" \
    2>/dev/null | tail -n 1 > "'"$dir"'/run-$0-$1-$2.json"
  rm -rf "$save"'
python3 - "$dir" "$seeds" <<'EOF'
import glob, json, os, re, sys
folder, seeds = sys.argv[1], int(sys.argv[2])
names = ["Easy", "Normal", "Hard", "Insane"]
bands = [(90, 100), (60, 90), (35, 75), (15, 55)]
runs = {}
moves = [0, 0, 0, 0]
for path in glob.glob(os.path.join(folder, "run-*.json")):
    level, difficulty, seed = map(int, re.findall(r"\d+", os.path.basename(path)))
    text = open(path).read().strip()
    d = json.loads(text) if text else {"result": "crashed", "game_seconds": 0}
    runs.setdefault((level, difficulty), []).append(d)
    for i, k in enumerate(["player_grabs", "player_lifts", "enemy_grabs", "enemy_lifts"]):
        moves[i] += d.get(k, 0)
lines = []
def say(text=""):
    print(text)
    lines.append(text)
say("| level | " + " | ".join(names) + " |")
say("|---|" + "---|" * 4)
outside, lengths = [], []
for level in sorted({l for l, _ in runs}):
    cells, rates = [], []
    for difficulty in range(4):
        rs = runs.get((level, difficulty), [])
        won = [r for r in rs if r.get("result") == "completed"]
        rate = round(100 * len(won) / max(1, len(rs)))
        rates.append(rate)
        lo, hi = bands[difficulty]
        mark = "" if lo <= rate <= hi else " !"
        avg = sum(r["game_seconds"] for r in won) / len(won) if won else 0
        if difficulty == 1:
            lengths.append((level, avg))
        cells.append("%d%%%s (%.0f s)" % (rate, mark, avg) if won else "0%%%s" % mark)
        if mark:
            outside.append("level %d %s %d%%" % (level, names[difficulty], rate))
    if any(a < b for a, b in zip(rates, rates[1:])):
        outside.append("level %d: wins rise with difficulty %s" % (level, rates))
    say("| %d | %s |" % (level, " | ".join(cells)))
say()
say("%d seeds a cell; a cell is the share of wins and the average length of a won level." % seeds)
ordinary = [(l, s) for l, s in lengths if s > 0]
shorter = [l for (a, sa), (l, s) in zip(ordinary, ordinary[1:]) if s < sa]
say("Won Normal levels shorter than the one before: %s." % (", ".join(map(str, shorter)) or "none"))
say("Outside the bands: %s." % ("; ".join(outside) or "nothing"))
say("Over all runs: the bot grabbed %d times and lifted %d; enemies grabbed %d times and lifted %d." % tuple(moves))
record = os.environ.get("PULP_BALANCE_RECORD")
if record:
    with open(record, "w") as fh:
        fh.write("\n".join(lines) + "\n")
EOF
