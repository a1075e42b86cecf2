#!/usr/bin/env bash
# Walks the front end the way a player with a keyboard does, from a fresh
# install: the splash, the home screen, its settings, the character menu and
# the stage panel, into level 1, by key presses only (no level on the command
# line). Keeps a screenshot of each screen and fails unless the game ends up
# in the level scene.
#
#   tests/window/front_end_walk.sh GAME OUT_DIR [WIDTH HEIGHT]
set -euo pipefail

game=$1
out=$2
width=${3:-1280}
height=${4:-720}
mkdir -p "$out"
size="${width}x${height}"

inner() {
    local saves
    saves=$(mktemp -d)
    "$game" --save-dir "$saves" --width "$width" --height "$height" --verbose \
        >"$out/summary-$size.json" 2>"$out/log-$size.txt" &
    local pid=$!
    local window
    if ! window=$(timeout 30 xdotool search --sync --name "Pulp Street" | head -n 1); then
        echo "the game's window never opened" >&2
        kill "$pid" 2>/dev/null || true
        return 1
    fi
    xdotool windowfocus --sync "$window" 2>/dev/null || true
    # A machine busy with other tests draws slowly: each press waits for the
    # screen it leads to.
    press() {
        xdotool key --window "$window" --clearmodifiers "$1" 2>/dev/null || xdotool key "$1"
        sleep "${2:-0.7}"
    }
    shot() { import -window root "$out/$1-$size.png"; }
    # Waits until the game says the scene is on, then a moment for its first frames.
    on() {
        local i
        for i in $(seq 1 150); do
            grep -q "scene \"$1\" is on" "$out/log-$size.txt" 2>/dev/null && { sleep 1.0; return 0; }
            sleep 0.2
        done
        echo "the scene \"$1\" never came on" >&2
        return 1
    }

    on Splash
    shot splash
    press Return 0            # any key: past the splash to the home screen
    on preMenu
    shot home
    press Down; press Down    # PLAY, the free oranges, SETTINGS
    press Return 1.2
    shot settings
    press Escape 1.0          # back: the settings close
    press Return 0            # PLAY (the focus is back on it): the character menu
    on Menu
    sleep 1.0                 # its fade in
    shot menu
    press Down                # FIGHT, then STAGES under it
    press Return 1.2
    shot stages
    press Return 1.0          # the first stage, chosen: its FIGHT HERE shows
    press Down; press Down; press Down  # down the districts' rows
    press Right; press Right; press Right; press Right; press Down
    shot stage-chosen
    press Return 0            # fight: the fade, then the level loads
    on Level
    sleep 1.0
    shot level
    kill -TERM "$pid"
    wait "$pid" || true
    rm -rf "$saves"
}

# Inside the virtual display this same script runs the walk itself.
if [ "${PULP_WALK_INSIDE:-}" = 1 ]; then
    inner
    exit 0
fi
# An authority file of our own: xvfb-run's own temporary folder now and then
# fails to go away, and xvfb-run then fails a walk that went well.
auth=$(mktemp)
trap 'rm -f "$auth"' EXIT
PULP_WALK_INSIDE=1 ASAN_OPTIONS=detect_leaks=0 xvfb-run -a -f "$auth" -s "-screen 0 ${width}x${height}x24" \
    "$0" "$game" "$out" "$width" "$height"

scene=$(python3 -c 'import json,sys; print(json.loads(open(sys.argv[1]).read().strip().splitlines()[-1])["scene"])' \
    "$out/summary-$size.json")
echo "walk at $size ended in scene \"$scene\"; screenshots in $out"
if [ "$scene" != "Level" ]; then
    echo "the walk did not reach the level (log: $out/log-$size.txt)" >&2
    exit 1
fi
