#!/usr/bin/env python3
"""Writes the fighters' content: clips, the fighter controller, attack, reaction
and grab sets, the figure and its looks, the fighter templates and the small
effect and pickup templates. The code is the package tools/fighters/; the roster
and the move sets are tables in fighters/roster.py and fighters/moves.py.

    python3 tools/make_fighters.py          # writes everything under assets/
    python3 tools/make_fighters.py --reach  # prints where each blow lands

Everything here is deterministic: the same code always writes the same bytes,
so a diff of the assets is a diff of the package. Files an earlier run wrote and
this one does not are deleted (tools/generated.py).
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import fighters  # noqa: E402
from fighters.output import ASSETS  # noqa: E402


def main(argv):
    b = fighters.make_all()
    if "--reach" in argv:
        fighters.reach_report(b)
        return
    removed = b.flush("make_fighters")
    for path in removed:
        print("removed " + path)
    print("wrote %d files under %s" % (len(b.written), os.path.relpath(ASSETS)))


if __name__ == "__main__":
    main(sys.argv[1:])
