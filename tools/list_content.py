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


def main():
    groups = {k: [] for k, _ in KINDS}
    for base, dirs, files in os.walk(ASSETS):
        # The generators' records of what they wrote are no content.
        dirs[:] = [d for d in dirs if d != ".generated"]
        for f in sorted(files):
            if not f.endswith(".json"):
                continue
            path = os.path.relpath(os.path.join(base, f), ASSETS)[:-5].replace(os.sep, "/")
            with open(os.path.join(base, f)) as fh:
                data = json.load(fh)
            for kind, test in KINDS:
                if test(path, data):
                    groups[kind].append((path, describe(data)))
                    break
    out = ["# Content", "",
           "Every resource the game loads, by its resource path (the file is `assets/<path>.json`).",
           "Made by `tools/list_content.py`. Some files are typed by hand (the level designs under",
           "`Levels/`, the render demo, the older clips under `animation/clips/`); the rest is",
           "written by the generators in `tools/`: clips, fighters, looks and moves by",
           "`tools/make_fighters.py` (the package `tools/fighters/`), weapons by `make_weapons.py`,",
           "breakable scenery and the banana by `make_props.py`, the gameplay scenes by",
           "`make_scenes.py`, the front end by `make_front_end.py`, the sounds and music by",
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
