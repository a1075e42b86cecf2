#!/usr/bin/env python3
"""The orange economy: what a level pays, what the front end charges, and how the
two meet. Read by tools/list_content.py (the "Oranges" section of docs/content.md)
and by its test.

    python3 tools/economy.py measure [--seeds 12] [--binary build/release/pulpstreet]

plays every level on Normal with the bot, a few seeds each, and writes the oranges
collected to tools/data/oranges_measured.json.
"""
import argparse
import json
import os
import struct
import subprocess
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
ASSETS = os.path.join(ROOT, "assets")
MEASURED = os.path.join(ROOT, "tools", "data", "oranges_measured.json")

# The game's balance constants (src/level/Config.h). Mirrored, not read: the
# budget below must come out as the level set-up's, digit for digit.
DIFFICULTIES = ["Easy", "Normal", "Hard", "Insane"]
DIFFICULTY_MULTIPLIERS = [1.0, 1.5, 2.0, 3.0]
LEVEL_ORANGE_COUNT = 20.0
LEVEL_VALUES_MULTIPLIER = 0.05
MAXIMUM_SPAWN_ORANGE_COUNT = 5  # a breakable holds 0 .. this - 1
MAXIMUM_UPGRADE_COUNT = 5
CITY_TOTAL_LEVEL = 24
NORMAL = 1
# The home screen's one-time gift on the first start (src/front_end/MainMenuManager.cpp).
STARTING_GIFT = 500

# What the prices are held to: after winning levels 1..n once on Normal a player has
# earned about n upgrade steps. Income grows with the level and a step's price does
# not, so early levels pay a little less than a step and late ones more: the count may
# be off by 30 %, or by one step while that is more (the first three levels).
UPGRADE_TOLERANCE = 0.3
UPGRADE_SLACK = 1
# By this level the starting gift and the wins so far buy a second fighter.
SECOND_FIGHTER_BY = 8


def f32(x):
    return struct.unpack("f", struct.pack("f", x))[0]


def budget(difficulty, level):
    """GamePlayManager::OrangeBudget: two single-precision parts, each truncated."""
    m = f32(DIFFICULTY_MULTIPLIERS[difficulty])
    base = f32(m * f32(LEVEL_ORANGE_COUNT))
    growth = f32(f32(base * f32(LEVEL_VALUES_MULTIPLIER)) * (level - 1))
    return int(base) + int(growth)


def revival_price(difficulty, level):
    return budget(difficulty, level) // 2


def _load(path):
    with open(os.path.join(ASSETS, path + ".json")) as fh:
        return json.load(fh)


def components(obj):
    """An object's components by type."""
    return {c.get("type"): c for c in obj.get("components", []) if isinstance(c, dict)}


def _walk(objects):
    for o in objects:
        yield o
        yield from _walk(o.get("children", []))


def breakables():
    """Boxes and barrels the gameplay scene stands along the street; each holds a
    random 0..4 oranges, drawn at set-up."""
    return sum(1 for o in _walk(_load("scenes/Level")["objects"])
               if str(o.get("template", "")).startswith("Props/"))


def breakable_expected():
    return breakables() * (MAXIMUM_SPAWN_ORANGE_COUNT - 1) / 2


def menu_components(kind):
    for o in _walk(_load("scenes/Menu")["objects"]):
        c = components(o).get(kind)
        if c:
            return c
    raise SystemExit("scenes/Menu has no %s" % kind)


UPGRADE_FIELDS = [("health", "_healthUpPrice"), ("weapons", "_weaponTecUpPrice"),
                  ("punch", "_punchUpgradePrice"), ("kick", "_kickUpgradePrice")]
# What PlayerControl holds when a template leaves a price out (src/control/PlayerControl.h).
PRICE_DEFAULTS = {"_price": 0, "_healthUpPrice": 20, "_weaponTecUpPrice": 15, "_punchUpgradePrice": 30,
                  "_kickUpgradePrice": 35}


def fighters():
    """The menu's fighters in its order, with their prices as the templates hold them.
    The menu's last slot is its coming-soon card, never played."""
    out = []
    for path in menu_components("MenuManager")["_characters"][:-1]:
        pc = components(_load(path))["PlayerControl"]
        p = dict(PRICE_DEFAULTS, **pc)
        out.append({"template": path, "name": p.get("_name", path), "unlocked": bool(p.get("_unlocked")),
                    "price": p["_price"], "upgrades": {stat: p[field] for stat, field in UPGRADE_FIELDS}})
    return out


def stages():
    return [(s["StageName"], s.get("Price", 0)) for s in menu_components("StageSelectionManager")["Stages"]]


def full_bars(fighter):
    return MAXIMUM_UPGRADE_COUNT * sum(fighter["upgrades"].values())


def mean_upgrade(fighter):
    return sum(fighter["upgrades"].values()) / len(fighter["upgrades"])


def measured():
    """{level: mean oranges collected in won runs}, or {} before anything was measured."""
    if not os.path.exists(MEASURED):
        return {}
    with open(MEASURED) as fh:
        data = json.load(fh)
    return {int(k): v for k, v in data["levels"].items()}


def expected_income(level):
    """A win on Normal, when nothing was measured: the whole budget (every enemy's
    oranges lie where it fell, and the bot walks the level) and the boxes' mean."""
    return budget(NORMAL, level) + breakable_expected()


def won_share(runs):
    """Of a won level's budget, the share the bot took home, over every won run."""
    won = [(v["collected_mean"] * v["won"], budget(NORMAL, level) * v["won"]) for level, v in runs.items() if v["won"]]
    return sum(c for c, _ in won) / sum(b for _, b in won) if won else 1.0


def income(level, runs=None):
    """Oranges a win of the level on Normal takes home: the measured mean of the won
    runs; for a level the bot never won, its budget at the share other wins took."""
    runs = measured() if runs is None else runs
    if level in runs and runs[level]["won"]:
        return runs[level]["collected_mean"]
    if runs:
        return budget(NORMAL, level) * won_share(runs)
    return expected_income(level)


def cumulative_income(runs=None):
    """Oranges earned by winning levels 1..n once on Normal, for each n; the starting
    gift and the win panel's doubling are left out."""
    total, out = 0.0, []
    for level in range(1, CITY_TOTAL_LEVEL + 1):
        total += income(level, runs)
        out.append(total)
    return out


def upgrades_earned(fighter, runs=None):
    """For each level n, the upgrade steps of this fighter that the wins of 1..n pay
    for, at the mean of its four step prices."""
    return [c / mean_upgrade(fighter) for c in cumulative_income(runs)]


def problems(fighter_list=None, stage_list=None, runs=None):
    """Where the prices and the income part ways: a list of sentences, empty when the
    economy holds."""
    fighter_list = fighters() if fighter_list is None else fighter_list
    stage_list = stages() if stage_list is None else stage_list
    runs = measured() if runs is None else runs
    cum = cumulative_income(runs)
    earned, with_gift = cum[-1], cum[-1] + STARTING_GIFT
    out = []
    for f in fighter_list:
        for n, u in enumerate(upgrades_earned(f, runs), start=1):
            if abs(u - n) > max(UPGRADE_SLACK, UPGRADE_TOLERANCE * n):
                out.append("%s: levels 1..%d pay for %.1f upgrade steps, not about %d" % (f["name"], n, u, n))
                break
        if full_bars(f) > earned:
            out.append("%s: the full bars cost %d, more than the %d that 24 wins earn"
                       % (f["name"], full_bars(f), earned))
        if not f["unlocked"] and f["price"] > with_gift:
            out.append("%s: costs %d, more than the %d of 24 wins and the gift" % (f["name"], f["price"], with_gift))
    locked = sorted(f["price"] for f in fighter_list if not f["unlocked"])
    if locked and locked[0] > STARTING_GIFT + cum[SECOND_FIGHTER_BY - 1]:
        out.append("no second fighter by level %d: the cheapest costs %d, the player has %d"
                   % (SECOND_FIGHTER_BY, locked[0], STARTING_GIFT + cum[SECOND_FIGHTER_BY - 1]))
    if len(locked) > 1 and locked[0] + locked[1] > with_gift:
        out.append("two fighters cost %d, more than the %d of 24 wins and the gift" % (locked[0] + locked[1], with_gift))
    if stage_list and stage_list[0][1] != 0:
        out.append("the first stage costs %d: a new player could not start one" % stage_list[0][1])
    for i, (name, price) in enumerate(stage_list[1:], start=1):
        # Stage i plays level i + 1: the win of level i should pay for it.
        if price > income(i, runs):
            out.append("%s: costs %d, more than the %.0f that level %d pays" % (name, price, income(i, runs), i))
    if sum(p for _, p in stage_list) > with_gift:
        out.append("all stages cost %d, more than the %d of 24 wins and the gift"
                   % (sum(p for _, p in stage_list), with_gift))
    return out


# --- measuring ---------------------------------------------------------------

def _run(binary, level, seed, save_root):
    save = os.path.join(save_root, "L%d_s%d" % (level, seed))
    cmd = [binary, "--headless", "--bot", "--level", str(level), "--difficulty", str(NORMAL),
           "--seed", str(seed), "--max-seconds", "900", "--save-dir", save]
    out = subprocess.run(cmd, capture_output=True, text=True, check=True).stdout
    return json.loads(out.strip().splitlines()[-1])


def measure(binary, seeds, jobs):
    with tempfile.TemporaryDirectory() as save_root, ThreadPoolExecutor(jobs) as pool:
        jobs_ = [(level, seed) for level in range(1, CITY_TOTAL_LEVEL + 1) for seed in range(1, seeds + 1)]
        results = list(pool.map(lambda ls: _run(binary, ls[0], ls[1], save_root), jobs_))
    levels = {}
    for (level, seed), r in zip(jobs_, results):
        levels.setdefault(level, []).append(r)
    out = {"command": "python3 tools/economy.py measure" + ("" if seeds == 12 else " --seeds %d" % seeds),
           "difficulty": DIFFICULTIES[NORMAL], "seeds": list(range(1, seeds + 1)), "levels": {}}
    for level, runs in sorted(levels.items()):
        won = [r["oranges_collected"] for r in runs if r["result"] == "completed"]
        out["levels"][str(level)] = {
            "budget": runs[0]["orange_budget"], "runs": len(runs), "won": len(won), "collected": won,
            "collected_mean": round(sum(won) / len(won), 1) if won else None}
    return out


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    sub = ap.add_subparsers(dest="command", required=True)
    m = sub.add_parser("measure")
    m.add_argument("--binary", default=os.path.join(ROOT, "build", "release", "pulpstreet"))
    m.add_argument("--seeds", type=int, default=12)
    m.add_argument("--jobs", type=int, default=os.cpu_count() or 4)
    args = ap.parse_args()
    data = measure(args.binary, args.seeds, args.jobs)
    for level, v in data["levels"].items():
        if v["budget"] != budget(NORMAL, int(level)):
            sys.exit("level %s: the game's budget is %d, this file's formula says %d"
                     % (level, v["budget"], budget(NORMAL, int(level))))
    os.makedirs(os.path.dirname(MEASURED), exist_ok=True)
    # One line a level, so a rerun's diff shows which levels moved.
    levels = data.pop("levels")
    head = json.dumps(data, sort_keys=True)[1:-1]
    rows = ",\n".join("  %s: %s" % (json.dumps(k), json.dumps(levels[k], sort_keys=True))
                      for k in sorted(levels, key=int))
    with open(MEASURED, "w") as fh:
        fh.write("{%s,\n \"levels\": {\n%s\n }\n}\n" % (head, rows))


if __name__ == "__main__":
    main()
