#!/usr/bin/env python3
"""Writes docs/content.md: every template and data asset under assets/, by the
resource path the game loads it by.

    python3 tools/list_content.py
"""
import json
import os

import economy

ROOT = os.path.join(os.path.dirname(__file__), "..")
ASSETS = os.path.join(ROOT, "assets")
DOC = os.path.join(ROOT, "docs", "content.md")
BALANCE = os.path.join(ROOT, "tools", "data", "balance.md")  # written by bench/balance.sh

KINDS = [
    ("Scenes", lambda p, d: p.startswith("scenes/")),
    ("Level designs", lambda p, d: p.startswith("Levels/")),
    ("Fighters and enemies", lambda p, d: p.startswith(("Fighters/", "Enemies/"))),
    ("Models", lambda p, d: p.startswith("Models/")),
    ("Animation controllers", lambda p, d: isinstance(d, dict) and "layers" in d and "parameters" in d),
    ("Animation clips", lambda p, d: isinstance(d, dict) and "length" in d and ("keys" in d or "events" in d)),
    ("Attack and reaction sets", lambda p, d: p.startswith("moves/")),
    ("Materials", lambda p, d: p.startswith("materials/")),
    ("Effects, pickups and other templates", lambda p, d: isinstance(d, dict) and ("name" in d or "template" in d)),
    ("Other data", lambda p, d: True),
]


def describe(d):
    if not isinstance(d, dict):
        return ""
    if d.get("comment"):
        return d["comment"].split(". ")[0].rstrip(".")
    comps = [c.get("type") for c in d.get("components", []) if isinstance(c, dict)]
    return ", ".join(comps)


# What an enemy's brain holds when its template leaves a field out (src/control/EnemyControl.h).
ENEMY_DEFAULTS = {"_boss": False, "_name": "", "_seeDistance": 5, "_combatRate": [1, 3], "_attackFreq": 50,
                  "_grabFreq": 10, "_defenceFreq": 10, "_eskivFreq": 10, "_avoidGrabFreq": 10, "_jumpAttackFreq": 0,
                  "_canPickWeapon": False, "_canLift": False, "_canAttackWhilePlayerInAir": False,
                  "_canPickBanana": False}


def yes(v):
    return "yes" if v else "-"


def number(v):
    return ("%g" % v) if isinstance(v, (int, float)) else str(v)


def roster_tables(templates):
    """The numbers of every fighter, enemy kind and boss, read from their templates."""
    players, enemies = [], []
    for path, d in sorted(templates):
        comps = economy.components(d)
        cc = comps.get("CharacterControl", {})
        body = comps.get("CapsuleCollider", {})
        shape = "%s x %s" % (number(body.get("radius", 0)), number(body.get("height", 0)))
        combos = len(cc.get("_punches", [])) + len(cc.get("_kicks", []))
        if "PlayerControl" in comps:
            p = comps["PlayerControl"]
            players.append((p.get("_id", 0), "| `%s` | %s | %s | %s | %s | %s | %s | %s | %s | %s | %s | %s | %s | %d |" % (
                path, p.get("_name", ""), p.get("_id", 0), p.get("_price", 0), yes(p.get("_unlocked")),
                number(p.get("_health", 25)), number(p.get("_punchPower", 5)), number(p.get("_kickPower", 5)),
                number(p.get("_weaponTecnique", 1)), p.get("_eskivFreq", 30), number(cc.get("_speed", 0)), shape,
                cc.get("_cinsiyet", ""), combos)))
        elif "EnemyControl" in comps:
            e = dict(ENEMY_DEFAULTS, **comps["EnemyControl"])
            rate = "%s-%s s" % tuple(number(v) for v in e["_combatRate"])
            enemies.append((e["_boss"], "| `%s` | %s | %s | %d | %d | %d | %d | %d | %d | %s | %s | %s | %s | %s | %s | %s | %s | %d |" % (
                path, e["_name"] or "(random)", yes(e["_boss"]), e["_attackFreq"], e["_grabFreq"], e["_defenceFreq"],
                e["_eskivFreq"], e["_avoidGrabFreq"], e["_jumpAttackFreq"], rate, number(e["_seeDistance"]),
                yes(e["_canPickWeapon"]), yes(e["_canLift"]), yes(e["_canAttackWhilePlayerInAir"]),
                yes(e["_canPickBanana"]), number(cc.get("_speed", 0)), shape, combos)))
    out = ["## The roster's numbers", "",
           "Read from the templates. The player's fighters: base statistics before upgrades (an upgrade adds",
           "0.5 health or 0.2 of a power), the price in oranges to unlock, the running speed (m/s) and the",
           "collider (radius x height, m).", "",
           "| template | name | id | price | unlocked | health | punch | kick | weapons | dodge % | speed | collider "
           "| build | combos |",
           "|---|---|---|---|---|---|---|---|---|---|---|---|---|---|"]
    out += [line for _, line in sorted(players)]
    out += ["", "Enemy kinds, then bosses: the chance (%) of each decision, the combat rate (the pause after an",
            "action), the sight (m; a wave's enemies see 50), what they may do, the running speed and the",
            "collider. Health and powers come from the level set-up (the normal enemies share one total), so",
            "the kinds differ in everything else. \"Guard\" is the chance to raise the guard when hit.", "",
            "| template | name | boss | attack | grab | guard | dodge | avoid grab | jump attack | combat rate "
            "| sight | weapons | lifts | hits in air | bananas | speed | collider | combos |",
            "|---|---|---|---|---|---|---|---|---|---|---|---|---|---|---|---|---|---|"]
    out += [line for _, line in sorted(enemies, key=lambda e: e[0])]
    out.append("")
    return out


def oranges_section():
    """Where a player's oranges come from and what they buy, from the content and the
    game's formula (tools/economy.py)."""
    runs = economy.measured()
    fighters, stages = economy.fighters(), economy.stages()
    rico = fighters[0]
    step = economy.mean_upgrade(rico)
    cum = economy.cumulative_income(runs)
    gift = economy.STARTING_GIFT
    boxes = economy.breakables()
    out = ["## Oranges", "",
           "Oranges come from fighting. A level's budget is set at its start,",
           "trunc(m x 20) + trunc(m x 20 x 0.05 x (level - 1)) with m = 1, 1.5, 2, 3 for Easy, Normal,",
           "Hard, Insane (`GamePlayManager::OrangeBudget`, the constants in `src/level/Config.h`), and",
           "shared among the level's enemies; each drops its share where it falls, in at most 5",
           "pickups. The %d boxes and barrels along the street hold a random 0 to 4 oranges each," % boxes,
           "%d on average in a level where every one is broken." % economy.breakable_expected(),
           "Besides that: the first start of the game sets the total to %d; the win panel's button" % gift,
           "doubles what the level paid, once per win; a revival in a lost level costs half the",
           "budget; oranges picked up in a lost level are kept. The home screen's two free-orange",
           "buttons add 500 and 1000 a press: they are outside this plan. Opening the character",
           "menu and the stage panel unlocks every fighter and stage, so the unlock prices below are",
           "what the buy buttons would charge.", "",
           "### Prices", "",
           "Set in `tools/fighters/roster.py` (fighters and upgrade steps) and `STAGES` in",
           "`tools/make_front_end.py`, read here from the templates and the menu scene. A step is",
           "the same price every time; a stat takes at most %d." % economy.MAXIMUM_UPGRADE_COUNT, "",
           "| fighter | unlock | health step | weapons step | punch step | kick step | full bars |",
           "|---|---|---|---|---|---|---|"]
    for f in fighters:
        u = f["upgrades"]
        out.append("| %s | %s | %d | %d | %d | %d | %d |" % (
            f["name"], "free" if f["unlocked"] else f["price"], u["health"], u["weapons"], u["punch"], u["kick"],
            economy.full_bars(f)))
    out += ["", "| stage | level | price |", "|---|---|---|"]
    out += ["| %s | %d | %d |" % (name, i + 1, price) for i, (name, price) in enumerate(stages)]
    out += ["", "All %d stages together: %d oranges." % (len(stages), sum(p for _, p in stages)), ""]
    total = cum[-1]
    cheapest = sorted(f["price"] for f in fighters if not f["unlocked"])

    def afforded_after(amount):
        """The first level whose win brings the income so far, with the gift, to `amount`."""
        return next(n for n, c in enumerate(cum, start=1) if c + gift >= amount)

    out += ["### Why these prices", "",
            "A player who wins each level once on Normal earns %.0f oranges in the 24 levels, %.0f" % (total, total + gift),
            "with the starting gift. The plan: about one upgrade step per win, a second fighter",
            "early, and by the last level one fighter's bars full or two more fighters bought.", "",
            "- A step costs %.0f on average (%s)," % (
                step, ", ".join("%s %d" % (k, v) for k, v in rico["upgrades"].items())),
            "  in the proportions of the game's own defaults. So the wins of levels 1..n buy about n",
            "  steps: a little less in the first levels, which pay %d to %d, and more in the late ones," % (
                economy.budget(economy.NORMAL, 1), economy.budget(economy.NORMAL, 8)),
            "  which pay up to %d. The check (`tools/test_economy.py`) holds the count to within" % economy.budget(
                economy.NORMAL, economy.CITY_TOTAL_LEVEL),
            "  30 %% of n, or one step. One fighter's full bars (%d) cost about what 24 wins earn," % economy.full_bars(rico),
            "  the gift aside.",
            "- The gift is the head start towards a second fighter: %s cost %s." % (
                " / ".join(f["name"] for f in sorted(fighters, key=lambda f: f["price"]) if not f["unlocked"]),
                " / ".join(str(p) for p in cheapest)) + " With the gift",
            "  and nothing else spent, the first is bought after level %d, the second after %d, the" % (
                afforded_after(cheapest[0]), afforded_after(cheapest[1])),
            "  third after %d; two of them together (%d) by level %d. All three need more than one pass" % (
                afforded_after(cheapest[2]), cheapest[0] + cheapest[1], afforded_after(cheapest[0] + cheapest[1])),
            "  on Normal: doubling at the win panel, replays or a harder difficulty.",
            "- A stage costs half of what its level's enemies carry on Normal, rounded to 5 (about as much as",
            "  a revival there): the win of the level before always pays for it, and all of them",
            "  cost about a third of one pass's earnings.", ""]
    if runs:
        measured = ["Taken home: the mean of the bot's wins of each level on Normal, over the seeds in",
                    "`tools/data/oranges_measured.json` (made by `python3 tools/economy.py measure`; rerun",
                    "it and this script when the level designs change). A level the bot never won counts",
                    "its budget at the share the other wins took home (%.0f %%), marked *." % (
                        100 * economy.won_share(runs))]
    else:
        measured = ["Nothing is measured yet: a win counts the budget and the boxes' mean."]
    out += ["### Income on Normal", ""] + measured + [
            "Income leaves out the gift and the doubling; steps are the income so far over the",
            "mean step price (%.0f)." % step, "",
            "| level | budget | wins / runs | taken home | income so far | upgrade steps | with the gift |",
            "|---|---|---|---|---|---|---|"]
    for level in range(1, economy.CITY_TOTAL_LEVEL + 1):
        r = runs.get(level)
        won = "%d / %d" % (r["won"], r["runs"]) if r else "-"
        home = economy.income(level, runs)
        mark = "" if r and r["won"] else " *"
        out.append("| %d | %d | %s | %.1f%s | %.0f | %.1f | %.0f |" % (
            level, economy.budget(economy.NORMAL, level), won, home, mark, cum[level - 1], cum[level - 1] / step,
            cum[level - 1] + gift))
    shown = [1, 4, 8, 12, 16, 20, 24]
    out += ["", "### Budgets by difficulty", "",
            "The enemies' oranges per level (the boxes add the same at every difficulty), and the",
            "price of a revival, half the budget.", "",
            "| level | " + " | ".join(economy.DIFFICULTIES) + " | revival on Normal |",
            "|---|" + "---|" * len(economy.DIFFICULTIES) + "---|"]
    for level in shown:
        out.append("| %d | %s | %d |" % (level, " | ".join(str(economy.budget(d, level)) for d in range(4)),
                                         economy.revival_price(economy.NORMAL, level)))
    out.append("| all 24 | %s | |" % " | ".join(
        str(sum(economy.budget(d, level) for level in range(1, 25))) for d in range(4)))
    out.append("")
    return out


def balance_section():
    """The bot's win rates as last measured (bench/balance.sh with PULP_BALANCE_RECORD)."""
    out = ["## Balance", "",
           "How often the bot (`--bot-skill` 0.5, a fair player) wins each level at each",
           "difficulty, and how long a won level takes, as `bench/balance.sh` last measured it",
           "(`PULP_BALANCE_RECORD=tools/data/balance.md bench/balance.sh build/release/pulpstreet 160`,",
           "then this script). The bands: Easy at least 90 %, Normal 60-90 %, Hard 35-75 %,",
           "Insane 15-55 %; a cell outside its band is marked \"!\". How the levels were tuned",
           "and what is left: `docs/levels.md`.", ""]
    if not os.path.exists(BALANCE):
        return out + ["Not measured yet.", ""]
    with open(BALANCE) as fh:
        return out + fh.read().rstrip("\n").split("\n") + [""]


def build():
    groups = {k: [] for k, _ in KINDS}
    templates = []
    for base, dirs, files in os.walk(ASSETS):
        # The generators' records of what they wrote are no content.
        dirs[:] = [d for d in dirs if d != ".generated"]
        for f in sorted(files):
            if not f.endswith(".json"):
                continue
            path = os.path.relpath(os.path.join(base, f), ASSETS)[:-5].replace(os.sep, "/")
            with open(os.path.join(base, f)) as fh:
                data = json.load(fh)
            if path.startswith(("Fighters/", "Enemies/")):
                templates.append((path, data))
            for kind, test in KINDS:
                if test(path, data):
                    groups[kind].append((path, describe(data)))
                    break
    out = ["# Content", "",
           "Every resource the game loads, by its resource path (the file is `assets/<path>.json`).",
           "Made by `tools/list_content.py`. Some files are typed by hand (the render demo, the",
           "older clips under `animation/clips/`); the rest is written by the generators in",
           "`tools/`: the level designs by `make_levels.py`, clips, fighters, looks and moves by",
           "`tools/make_fighters.py` (the package `tools/fighters/`), weapons by `make_weapons.py`,",
           "breakable scenery and the banana by `make_props.py`, the gameplay scenes by",
           "`make_scenes.py`, the line-up of every fighter by `make_lineup.py`, the front end by",
           "`make_front_end.py`, the sounds and music by",
           "`make_sounds.py` and `make_music.py`.", "",
           "Who fights is a table: `ROSTER` in `tools/fighters/roster.py`, one row per fighter or",
           "enemy kind (side, name, look, collider, build, speed, idle clip, walk and stand-up",
           "speeds, punch and kick sets, and the statistics: health and powers, price and lock for",
           "the player's; combat rate and the chances to attack, grab, guard, dodge, slip a hold",
           "or jump in for an enemy). `SIDES` beside it maps each statistic to the game's field.",
           "The attack, reaction and grab sets are the tables of `tools/fighters/moves.py`, the",
           "looks the `LOOKS` table of `tools/fighters/looks.py`. A new fighter is a new row.", "",
           "Each generator records the files it wrote in `assets/.generated/<generator>.txt`",
           "(committed) and deletes, at the end of a run, those its last run wrote and this one did",
           "not (`tools/generated.py`). It never deletes a file it did not write itself.", ""]
    out += roster_tables(templates)
    out += oranges_section()
    out += balance_section()
    for kind, _ in KINDS:
        if not groups[kind]:
            continue
        out += [f"## {kind}", "", "| path | what |", "|---|---|"]
        out += [f"| `{p}` | {w} |" for p, w in sorted(groups[kind])]
        out.append("")
    return "\n".join(out)


def main():
    with open(DOC, "w") as fh:
        fh.write(build())


if __name__ == "__main__":
    main()
