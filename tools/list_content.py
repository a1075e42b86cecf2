#!/usr/bin/env python3
"""Writes docs/content.md: every template and data asset under assets/, by the
resource path the game loads it by.

    python3 tools/list_content.py
"""
import json
import os

ROOT = os.path.join(os.path.dirname(__file__), "..")
ASSETS = os.path.join(ROOT, "assets")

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


def components(d):
    return {c.get("type"): c for c in d.get("components", []) if isinstance(c, dict)}


def yes(v):
    return "yes" if v else "-"


def number(v):
    return ("%g" % v) if isinstance(v, (int, float)) else str(v)


def roster_tables(templates):
    """The numbers of every fighter, enemy kind and boss, read from their templates."""
    players, enemies = [], []
    for path, d in sorted(templates):
        comps = components(d)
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


def main():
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
    for kind, _ in KINDS:
        if not groups[kind]:
            continue
        out += [f"## {kind}", "", "| path | what |", "|---|---|"]
        out += [f"| `{p}` | {w} |" for p, w in sorted(groups[kind])]
        out.append("")
    with open(os.path.join(ROOT, "docs", "content.md"), "w") as fh:
        fh.write("\n".join(out))


if __name__ == "__main__":
    main()
