#!/usr/bin/env python3
"""Checks of the level designs made by make_levels.py.

    python3 -m unittest tools/test_make_levels.py
"""
import json
import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_levels as ml  # noqa: E402


def committed(n):
    with open(os.path.join(ml.generated.ASSETS, "Levels", "Level%d.json" % n)) as f:
        return json.load(f)


def script(d):
    return d["components"][0]


def enemies(d):
    for w in script(d)["_waves"]:
        yield from (s["_enemy"] for s in w["stillEnemies"])
        yield from w["waweEnemies"]
        yield from w["bossEnemies"]


class LevelsTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.designs, _ = ml.build()

    def test_the_committed_levels_are_what_the_generator_makes(self):
        # All 24 and no more; a hand edit of a generated level would be lost at the next run.
        self.assertEqual(sorted(self.designs), list(range(1, 25)))
        for n, d in self.designs.items():
            self.assertEqual(committed(n), json.loads(json.dumps(d)), n)
        self.assertFalse(os.path.exists(os.path.join(ml.generated.ASSETS, "Levels", "Level25.json")))

    def test_every_enemy_named_has_its_template(self):
        for n, d in self.designs.items():
            for path in enemies(d):
                self.assertTrue(os.path.exists(os.path.join(ml.generated.ASSETS, path + ".json")), (n, path))

    def test_arenas_are_levels_6_12_18_24_with_their_bosses(self):
        bosses = {6: ["Boss1"], 12: ["Boss2"], 18: ["Boss3"], 24: ["Boss1", "Boss3"]}
        for row in ml.LEVELS:
            n = row["n"]
            self.assertEqual(script(self.designs[n])["_specialBossScene"], n in bosses, n)
            if n in bosses:
                # Named in the table by their final kinds, waiting in the arena when their wave starts.
                named = sorted(k for w in row["waves"] for k, _, _ in w["still"] if ml.is_boss(k))
                self.assertEqual(named, bosses[n], n)

    def test_end_points_rise_within_a_level_and_the_streets_grow_district_by_district(self):
        streets = {}
        for n, d in sorted(self.designs.items()):
            ends = [w["_endPoint"] for w in script(d)["_waves"]]
            if script(d)["_specialBossScene"]:
                # One fixed screen: every wave ends where the arena does.
                self.assertEqual(set(ends), {5.5}, n)
                continue
            self.assertEqual(ends, sorted(set(ends)), n)
            streets[n] = ends[-1]
        # Within a district a street's length is a tuning knob (walking between
        # waves sets how long a level takes to win, bench/balance.sh); from one
        # district to the next the streets grow.
        districts = [[streets[n] for n in range(first, first + 5)] for first in (1, 7, 13, 19)]
        means = [sum(d) / len(d) for d in districts]
        self.assertEqual(means, sorted(means), means)

    def test_still_enemies_stand_in_the_band_before_the_camera_stops(self):
        for n, d in self.designs.items():
            s = script(d)
            for i, w in enumerate(s["_waves"]):
                zs = sorted(e["_position"][2] for e in w["stillEnemies"])
                self.assertTrue(zs, (n, i))
                for e in w["stillEnemies"]:
                    x, _, z = e["_position"]
                    self.assertTrue(s["_up"] <= x <= s["_down"], (n, i, e))
                    self.assertLess(z, w["_endPoint"], (n, i, e))
                self.assertTrue(all(b - a >= 1.5 for a, b in zip(zs, zs[1:])), (n, i, zs))

    def test_a_kind_not_made_yet_is_stood_in_for_and_used_once_it_exists(self):
        ready = {"Thug", "Punk", "Boss1"}
        designs, stood_in = ml.build(ready)
        self.assertEqual(stood_in["Bruiser"], "Thug")
        self.assertEqual(stood_in["Boss3"], "Boss1")
        self.assertTrue(set(enemies(designs[24])) <= {"Enemies/" + k for k in ready})
        designs, stood_in = ml.build(ready | {"Bruiser", "Boss3"})
        self.assertNotIn("Bruiser", stood_in)
        self.assertIn("Enemies/Boss3", set(enemies(designs[24])))
        self.assertIn("Enemies/Bruiser", set(enemies(designs[7])))

    def test_rows_expand(self):
        cases = [("Thug*3 Punk", ["Thug", "Thug", "Thug", "Punk"]), ("", []), ("Boss1 Boss2", ["Boss1", "Boss2"])]
        for text, want in cases:
            self.assertEqual(ml.kinds(text), want, text)
        # Kinds only: a step apart, the last one before the end point.
        self.assertEqual([z for _, _, z in ml.stand("Thug Punk Thug", 11)], [6.8, 8.4, 10.0])
        placed = [("Thug", -1, 7)]
        self.assertIs(ml.stand(placed, 11), placed)


if __name__ == "__main__":
    unittest.main()
