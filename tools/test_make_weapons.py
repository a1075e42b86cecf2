#!/usr/bin/env python3
"""Checks of the weapon templates made by make_weapons.py.

    python3 -m unittest tools/test_make_weapons.py
"""
import json
import os
import re
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_weapons as mw  # noqa: E402


def committed(path):
    with open(os.path.join(mw.ASSETS, path + ".json")) as f:
        return json.load(f)


def events(clip):
    return {e["function"] for e in committed(clip).get("events", [])}


class WeaponsContentTest(unittest.TestCase):
    def test_the_committed_content_is_what_the_generator_makes(self):
        # A hand edit of a generated file would be lost at the next run.
        for path, data in mw.content().items():
            self.assertEqual(committed(path), json.loads(json.dumps(data)), path)

    def test_there_is_a_template_for_every_weapon_number_of_the_game(self):
        with open(os.path.join(mw.ROOT, "src", "level", "Config.h")) as f:
            config = f.read()
        names = re.search(r"WeaponNames = \{([^}]*)\}", config).group(1)
        names = [n.strip().strip('"') for n in names.replace("\n", " ").split(",")][1:]
        self.assertEqual(sorted(names), sorted(w["name"] for w in mw.WEAPONS))

    def test_swings_strike_throws_release_and_the_broken_model_is_a_child(self):
        for w in mw.WEAPONS:
            node = mw.template(w)
            weapon = next(c for c in node["components"] if c["type"] == "Weapons")
            for a in weapon["_weaponAttacks"]:
                self.assertIn("Check4Hit", events(a["Attack"]["_animation"]), w["name"])
            self.assertIn("ThrowWeapon", events(weapon["_throwAttack"]["Attack"]["_animation"]), w["name"])
            children = [k["name"] for k in node["children"]]
            self.assertEqual(children.index(w["model"]["name"]), 0, w["name"])
            if "_broken" in weapon:
                self.assertIn(weapon["_broken"], children[1:], w["name"])
            for mat in (weapon["_defaultMaterail"], weapon["_shiningMaterial"]):
                self.assertTrue(os.path.exists(os.path.join(mw.ASSETS, mat + ".json")), mat)

    def test_the_gun_shoots_down_the_stage_at_the_height_of_the_arm(self):
        import fighters
        clips = fighters.make_all().clips
        gun = next(c for c in mw.template(next(w for w in mw.WEAPONS if w["name"] == "7Gun"))["components"]
                   if c["type"] == "Weapons")
        shots = [a for a in gun["_weaponAttacks"] if "FireGun" in events(a["Attack"]["_animation"])]
        self.assertEqual(len(shots), 1, "the gun fires")
        self.assertTrue(len(gun["_weaponAttacks"]) > 1, "and whips up close")
        shot = shots[0]
        self.assertGreaterEqual(shot["CollSize"][0], 4.0, "a shot reaches far past any blow")
        self.assertTrue(shot["_poweredAttack"])
        clip = clips[shot["Attack"]["_animation"].rsplit("/", 1)[1]]
        arm = clip.pose_at(clip.times("FireGun")[0]).point("HandR")
        self.assertAlmostEqual(shot["_hitPosition"], arm[1], delta=0.1)


if __name__ == "__main__":
    unittest.main()
