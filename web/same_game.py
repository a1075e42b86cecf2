#!/usr/bin/env python3
"""The web build must play the game the native one does: the headless runner
compiled for node and the native one play the same levels with the same seeds
(a bot on the player's side, each with a save folder of its own) and must
print the same summary, state hash included. Only the wall time may differ.

    web/same_game.py NATIVE_BINARY NODE_RUNNER_JS
"""
import json
import subprocess
import sys
import tempfile

# (level, seed, difficulty): the first street and the third, two seeds each,
# played to their end; then a boss arena with guns and the finale, which
# reach the code the early levels do not (bosses, weapons, thrown scenery).
RUNS = [(1, 1, 1), (1, 2, 1), (3, 1, 1), (3, 2, 1), (18, 1, 1), (24, 1, 3)]
MAX_SECONDS = 900


def summary(command, level, seed, difficulty):
    with tempfile.TemporaryDirectory(prefix="pulp-same-game-") as saves:
        args = command + ["--headless", "--bot", "--level", str(level), "--seed", str(seed),
                          "--difficulty", str(difficulty), "--max-seconds", str(MAX_SECONDS),
                          "--save-dir", saves]
        done = subprocess.run(args, capture_output=True, text=True, timeout=600)
    if done.returncode != 0:
        raise SystemExit(f"{' '.join(args)}\nfailed with exit code {done.returncode}:\n{done.stderr[-2000:]}")
    try:
        result = json.loads(done.stdout)
    except json.JSONDecodeError as e:
        raise SystemExit(f"{' '.join(args)}\nprinted no summary ({e}):\n{done.stdout[-2000:]}")
    result.pop("wall_seconds", None)
    return result


def main():
    if len(sys.argv) != 3:
        raise SystemExit(__doc__)
    native, node_js = sys.argv[1], sys.argv[2]
    differ = 0
    for level, seed, difficulty in RUNS:
        a = summary([native], level, seed, difficulty)
        b = summary(["node", node_js], level, seed, difficulty)
        what = f"level {level}, seed {seed}, difficulty {difficulty}"
        if a == b:
            print(f"same game: {what}: {a.get('result')} after {a.get('frames')} ticks, state {a.get('state_hash')}")
            continue
        differ += 1
        print(f"DIFFERENT GAMES: {what}")
        for key in sorted(set(a) | set(b)):
            if a.get(key) != b.get(key):
                print(f"  {key}: native {a.get(key)!r}, node {b.get(key)!r}")
    if differ:
        raise SystemExit(f"same game: {differ} of {len(RUNS)} runs differ between the native and the node build")
    print(f"same game: all {len(RUNS)} runs agree")


if __name__ == "__main__":
    main()
