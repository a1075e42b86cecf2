#!/usr/bin/env python3
"""Checks of the breakable scenery and the banana made by make_props.py.

    python3 -m unittest tools/test_make_props.py
"""
import json
import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_props as mp  # noqa: E402


def committed(path):
    with open(os.path.join(mp.ASSETS, path + ".json")) as f:
        return json.load(f)


class PropsTest(unittest.TestCase):
    def test_the_committed_content_is_what_the_generator_makes(self):
        # A hand edit of a generated file would be lost at the next run.
        for path, make in mp.CONTENT.items():
            self.assertEqual(committed(path), json.loads(json.dumps(make())), path)
        for path, data in mp.MATERIALS.items():
            self.assertEqual(committed(path), data, path)

    def test_every_breakable_has_its_pieces_second_and_a_body_on_the_scenery_layer(self):
        for path, make in mp.CONTENT.items():
            node = make()
            mp.check(path, node)  # raises on a broken layout
            comps = {c["type"]: c for c in node["components"]}
            if "BreakableObj" not in comps:
                continue
            colliders = [c for c in comps if c.endswith("Collider")]
            self.assertEqual(len(colliders), 1, path)
            attack = comps["BreakableObj"]["_throwAttack"]
            self.assertGreater(attack["CollSize"][0], 0, path)  # a flight with a hit box
            for mat in self.materials(node):
                self.assertTrue(os.path.exists(os.path.join(mp.ASSETS, mat + ".json")), (path, mat))

    def materials(self, node):
        for c in node.get("components", []):
            if c.get("type") == "MeshRenderer":
                yield c["material"]
        for k in node.get("children", []):
            yield from self.materials(k)


if __name__ == "__main__":
    unittest.main()
