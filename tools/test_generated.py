#!/usr/bin/env python3
"""Checks of tools/generated.py, the record each generator keeps of what it wrote,
and that the committed records are current.

    python3 -m unittest tools/test_generated.py
"""
import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import generated  # noqa: E402


def run(assets, generator, files):
    """One run of a generator that writes `files` (paths under assets/)."""
    out = generated.Outputs(generator, assets)
    for path in files:
        with open(out.file(path), "w") as f:
            f.write(generator + " " + path + "\n")
    return out.finish()


class StaleOutputsGo(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.TemporaryDirectory()
        self.assets = self.tmp.name
        self.addCleanup(self.tmp.cleanup)

    def exists(self, path):
        return os.path.exists(os.path.join(self.assets, path))

    def put(self, path):
        os.makedirs(os.path.dirname(os.path.join(self.assets, path)), exist_ok=True)
        with open(os.path.join(self.assets, path), "w") as f:
            f.write("by hand\n")

    def test_a_first_run_deletes_nothing(self):
        # Files that look like leftovers, but no record says this generator wrote them.
        self.put("Props/Old.json")
        self.put("Levels/Level1.json")
        self.assertEqual(run(self.assets, "make_props", ["Props/Box.json"]), [])
        self.assertTrue(self.exists("Props/Old.json") and self.exists("Levels/Level1.json"))
        self.assertEqual(generated.read_manifest("make_props", self.assets), {"Props/Box.json"})

    def test_what_a_run_no_longer_writes_goes_and_nothing_else(self):
        run(self.assets, "make_props", ["Props/Box.json", "Props/Crate.json", "materials/props/Old/Wood.json"])
        self.put("Props/ByHand.json")
        self.put("Levels/Level1.json")
        run(self.assets, "make_weapons", ["items/Bat.json"])
        removed = run(self.assets, "make_props", ["Props/Box.json"])
        self.assertEqual(removed, ["Props/Crate.json", "materials/props/Old/Wood.json"])
        self.assertFalse(self.exists("Props/Crate.json"))
        self.assertFalse(self.exists("materials/props"), "folders left empty go too")
        for kept in ("Props/Box.json", "Props/ByHand.json", "Levels/Level1.json", "items/Bat.json"):
            with self.subTest(kept=kept):
                self.assertTrue(self.exists(kept))
        with open(generated.manifest_path("make_props", self.assets)) as f:
            self.assertEqual(f.read(), "Props/Box.json\n")

    def test_a_file_another_generator_still_writes_stays(self):
        run(self.assets, "make_sounds", ["sounds/Bank.json", "sounds/effects/Hit1.ogg"])
        run(self.assets, "make_music", ["sounds/Bank.json", "sounds/music/Theme.ogg"])
        self.assertEqual(run(self.assets, "make_music", ["sounds/music/Theme.ogg"]), [])
        self.assertTrue(self.exists("sounds/Bank.json"))

    def test_a_record_pointing_outside_assets_is_not_followed(self):
        outside = os.path.join(self.tmp.name, "..", os.path.basename(self.tmp.name) + "-outside.txt")
        with open(outside, "w") as f:
            f.write("not ours\n")
        self.addCleanup(os.remove, outside)
        run(self.assets, "make_props", ["Props/Box.json"])
        with open(generated.manifest_path("make_props", self.assets), "a") as f:
            f.write("../%s\n%s\n.generated/make_weapons.txt\n" % (os.path.basename(outside), os.path.abspath(outside)))
        self.assertEqual(run(self.assets, "make_props", []), ["Props/Box.json"])
        self.assertTrue(os.path.exists(outside))

    def test_a_path_outside_assets_cannot_be_written(self):
        out = generated.Outputs("make_props", self.assets)
        for bad in ("../x.json", "/tmp/x.json", ".generated/make_props.txt"):
            with self.subTest(path=bad):
                with self.assertRaises(ValueError):
                    out.file(bad)


class CommittedRecordsAreCurrent(unittest.TestCase):
    """The generators that can say what they write without writing it."""

    def test_weapons_and_props(self):
        import make_props as mp
        import make_weapons as mw
        for generator, paths in (("make_weapons", mw.content()), ("make_props", list(mp.MATERIALS) + list(mp.CONTENT))):
            with self.subTest(generator=generator):
                self.assertEqual(generated.read_manifest(generator), {p + ".json" for p in paths},
                                 "run tools/%s.py and commit assets/.generated/" % generator)


if __name__ == "__main__":
    unittest.main()
