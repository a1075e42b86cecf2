#!/usr/bin/env bash
# The bot against every level at every difficulty over ten seeds: how often it
# wins, and in how many game seconds. Prints a markdown table, then how often
# each side grabbed and lifted over all the runs.
#   bench/balance.sh [build/release/pulpstreet]
set -euo pipefail
game=${1:-build/release/pulpstreet}
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
names=(Easy Normal Hard Insane)
moves=(0 0 0 0)  # player grabs, player lifts, enemy grabs, enemy lifts
echo "| level | Easy | Normal | Hard | Insane |"
echo "|---|---|---|---|---|"
for level in 1 2 3 4 5 6; do
  row="| $level |"
  for difficulty in 0 1 2 3; do
    wins=0; seconds=0
    for seed in 1 2 3 4 5 6 7 8 9 10; do
      rm -rf "$dir/save"
      line=$("$game" --headless --bot --level "$level" --difficulty "$difficulty" --seed "$seed" \
                     --max-seconds 300 --save-dir "$dir/save" 2>/dev/null | tail -n 1)
      result=$(printf '%s' "$line" | python3 -c 'import json,sys; d=json.load(sys.stdin); print(d["result"], int(d["game_seconds"]), d["player_grabs"], d["player_lifts"], d["enemy_grabs"], d["enemy_lifts"])')
      set -- $result
      if [ "$1" = completed ]; then wins=$((wins + 1)); seconds=$((seconds + $2)); fi
      moves=($((moves[0] + $3)) $((moves[1] + $4)) $((moves[2] + $5)) $((moves[3] + $6)))
    done
    if [ $wins -gt 0 ]; then row="$row $wins/10 (${names[$difficulty]} avg $((seconds / wins)) s) |"; else row="$row 0/10 |"; fi
  done
  echo "$row"
done
echo
echo "Over all runs: the bot grabbed ${moves[0]} times and lifted ${moves[1]}; enemies grabbed ${moves[2]} times and lifted ${moves[3]}."
