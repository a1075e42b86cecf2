#!/usr/bin/env python3
"""Checks of the fighters' content made by tools/fighters/ (run as make_fighters.py).

    python3 -m unittest tools/test_make_fighters.py

The engine checks at the end run when a built game is found (PULPSTREET, or
build/release/pulpstreet); the rest needs nothing but Python.
"""
import json
import math
import os
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import fighters  # noqa: E402
import generated  # noqa: E402
from fighters import looks, moves, poses, roster, skeleton  # noqa: E402
from fighters.clips import grabs as grab_clips  # noqa: E402
from fighters.math3d import q_euler, q_rotate  # noqa: E402
from fighters.output import ASSETS, CONTROLLER, ROOT  # noqa: E402

BUILD = None  # the build every check looks at, made once
ENEMIES = [roster.template_path(r) for r in roster.ROSTER if r["side"] == "enemy"]


def setUpModule():
    global BUILD
    BUILD = fighters.make_all()


def asset(path):
    return json.loads(BUILD.written[path])


def angle_between(a, b):
    """Degrees between two Euler rotations."""
    qa, qb = q_euler(a), q_euler(b)
    d = abs(sum(x * y for x, y in zip(qa, qb)))
    return math.degrees(2 * math.acos(min(1.0, d)))


def pose_gap(p, q):
    gaps = [angle_between(p.r(b), q.r(b)) for b in skeleton.BONES]
    hips = [abs(x - y) for x, y in zip(p.pos.get("Hips", (0, 0, 0)), q.pos.get("Hips", (0, 0, 0)))]
    return max(gaps), max(hips)


def attacks_in_sets():
    for path, s in BUILD.move_sets.items():
        for a in s.get("_attacks", []):
            yield path, a["Attack"]["_animation"].rsplit("/", 1)[1], a


class GeneratedFilesAreCurrent(unittest.TestCase):
    def test_files_on_disk_match_the_script(self):
        stale = []
        for path, text in BUILD.written.items():
            file = os.path.join(ASSETS, path + ".json")
            if not os.path.exists(file) or open(file).read() != text:
                stale.append(path)
        for path, png in BUILD.pictures.items():
            file = os.path.join(ASSETS, path + ".png")
            if not os.path.exists(file) or open(file, "rb").read() != png:
                stale.append(path)
        self.assertEqual(stale, [], "run tools/make_fighters.py and commit its output")

    def test_the_committed_manifest_lists_what_the_build_writes(self):
        # Otherwise the next run would delete a file it still writes, or keep one it dropped.
        self.assertEqual(generated.read_manifest("make_fighters"), {p + ".json" for p in BUILD.written} | {p + ".png" for p in BUILD.pictures})


class BuildsAreIndependent(unittest.TestCase):
    def test_two_builds_make_the_same_files_and_share_nothing(self):
        again = fighters.make_all()
        self.assertEqual(again.written, BUILD.written)
        self.assertEqual(list(again.clips), list(BUILD.clips))
        self.assertIsNot(again.clips["Jab"], BUILD.clips["Jab"])
        self.assertEqual(fighters.Build().written, {}, "a build starts empty")


class RosterRows(unittest.TestCase):
    """The roster is a table: a row is all a new fighter or enemy kind needs."""

    def enemy_row(self, **changes):
        row = dict(next(r for r in roster.ROSTER if r["name"] == "Thug"), name="Brute", **changes)
        row["stats"] = dict(row["stats"], **changes.pop("stats", {}))
        return row

    def test_a_new_row_makes_a_template_of_its_own(self):
        b = fighters.make_all()
        before = set(b.written)
        row = self.enemy_row(look="Boss1", collider=(0.4, 2.1), kicks=["KneeDrive"])
        row["stats"]["grab"] = 40
        roster.fighter(b, row, moves.attack_sets(b), moves.reaction_sets(b), b.looks)
        self.assertEqual(set(b.written) - before, {"Enemies/Brute"})
        t = json.loads(b.written["Enemies/Brute"])
        comps = {c["type"]: c for c in t["components"]}
        self.assertEqual(t["layer"], "Enemy")
        self.assertEqual(t["children"][0]["template"], "Models/Boss1")
        self.assertEqual(comps["CapsuleCollider"]["radius"], 0.4)
        self.assertEqual(comps["EnemyControl"]["_grabFreq"], 40)
        self.assertEqual(comps["CharacterControl"]["_kicks"], ["moves/kicks/KneeDrive"])
        self.assertNotIn("_boss", comps["EnemyControl"], "a column left out is not written")

    def test_a_misspelt_statistic_is_refused(self):
        # A statistic the side does not have would otherwise vanish without a word.
        for name, column in (("Thug", "grabs"), ("Rico", "attack")):
            row = next(r for r in roster.ROSTER if r["name"] == name)
            with self.subTest(fighter=name):
                roster.control(row)
                with self.assertRaises(SystemExit):
                    roster.control(dict(row, stats=dict(row["stats"], **{column: 1})))


class TheCharacterMenuSellsEveryFighter(unittest.TestCase):
    PLAYERS = [r for r in roster.ROSTER if r["side"] == "player"]

    def test_ids_locks_and_prices(self):
        # The id keys the saved unlock and upgrades: two fighters sharing one would share them.
        ids = [r["stats"]["id"] for r in self.PLAYERS]
        self.assertEqual(len(set(ids)), len(ids), ids)
        free = [r["name"] for r in self.PLAYERS if r["stats"].get("unlocked")]
        self.assertEqual(free, ["Rico"], "one fighter to start with, free")
        for r in self.PLAYERS:
            with self.subTest(fighter=r["name"]):
                if r["stats"].get("unlocked"):
                    self.assertEqual(r["stats"]["price"], 0)
                else:
                    self.assertGreater(r["stats"]["price"], 0, "a locked fighter nobody can buy")

    def test_each_fighter_has_a_portrait_of_its_own(self):
        pictures = {}
        for r in self.PLAYERS:
            pc = next(c for c in asset(roster.template_path(r))["components"] if c["type"] == "PlayerControl")
            with self.subTest(fighter=r["name"]):
                self.assertIn(pc["_portrait"], BUILD.pictures, "the HUD and the menu would draw a blank")
                self.assertTrue(BUILD.pictures[pc["_portrait"]].startswith(b"\x89PNG\r\n\x1a\n"))
            pictures[BUILD.pictures[pc["_portrait"]]] = r["name"]
        self.assertEqual(len(pictures), len(self.PLAYERS), "two fighters with one face")

    def test_the_menu_lists_each_fighter_once_and_the_slot_to_come_last(self):
        import make_front_end
        menu = make_front_end.ROSTER
        # The menu shows its last slot as the fighter still to come, whatever stands there.
        self.assertEqual(menu[-1], "FrontEnd/ComingSoon")
        self.assertEqual(sorted(menu[:-1]), sorted(roster.template_path(r) for r in self.PLAYERS))
        self.assertEqual(menu[0], "Fighters/Rico", "the free fighter is the one shown first")


class KindsTellApartAtAGlance(unittest.TestCase):
    # RGB distance: below this two colours blur together on a phone's screen.
    APART = 0.2

    def test_every_two_kinds_differ_in_top_or_trousers(self):
        rows = {l["name"]: l["parts"] for l in looks.LOOKS}

        def colour(look, part):
            return looks.MATERIALS[rows[look][part][2] or looks.BASE_LOOK[part][3]]
        used = [r["look"] for r in roster.ROSTER]
        self.assertEqual(len(set(used)), len(used), "two kinds in one look")
        for i, a in enumerate(used):
            for b in used[i + 1:]:
                gap = max(math.dist(colour(a, p), colour(b, p)) for p in ("Chest", "UpperLeg"))
                with self.subTest(pair=(a, b)):
                    self.assertGreaterEqual(gap, self.APART)

    def test_the_line_up_stands_every_kind(self):
        # A row added to the roster without rerunning tools/make_lineup.py is missing from it.
        with open(os.path.join(ASSETS, "scenes", "LineUp.json")) as f:
            standing = [o["template"] for o in json.load(f)["objects"] if "template" in o]
        self.assertEqual(sorted(standing), sorted(roster.template_path(r) for r in roster.ROSTER))


class BlowsLandWhereTheirHitBoxesSay(unittest.TestCase):
    # height band of the striking point at the impact key, by the zone it strikes
    BANDS = {"FaceAttack": (1.25, 1.85), "BoddyAttack": (0.8, 1.45), "LegAttack": (0.3, 0.8),
             "GroundAttack": (0.0, 0.55)}

    def test_reach_and_height_at_the_impact_frame(self):
        for path, name, a in attacks_in_sets():
            with self.subTest(set=path, clip=name):
                clip = BUILD.clips[name]
                bone, point, behind = BUILD.strikes[name]
                t = clip.times("Check4Hit")[0]
                p = clip.pose_at(t)
                if a["Attack"]["_mirrorAnimation"]:
                    p, bone = p.mirrored(), skeleton.mirror_name(bone)
                x, y, z = p.point(bone, point)
                z += clip.root_at(t)  # the step taken into the blow
                reach = -z if behind else z
                box = a["CollSize"][0]
                # the box must cover the blow, and not reach much past what the eye sees
                self.assertGreaterEqual(box, reach, "hit box shorter than the blow")
                self.assertLessEqual(box - reach, 0.45, "hit box reaches far past the blow")
                self.assertGreater(reach, 0.35, "the blow lands inside the fighter")
                kind = a["_attackType"]
                if kind in self.BANDS:
                    lo, hi = self.BANDS[kind]
                    self.assertTrue(lo <= y <= hi, "strike at height %.2f for a %s" % (y, kind))
                    self.assertLessEqual(abs(a["_hitPosition"] - y), 0.25, "spark far from where the blow lands")

    def test_left_limbs_land_on_the_right_side(self):
        # a blow thrown with the left of a man facing you lands on your right
        for path, name, a in attacks_in_sets():
            bone, _, behind = BUILD.strikes[name]
            left = bone.endswith("L") ^ behind ^ a["Attack"]["_mirrorAnimation"]
            with self.subTest(set=path, clip=name):
                self.assertEqual(a["_attackDirection"], "Right" if left else "Left")


class AttackTiming(unittest.TestCase):
    def test_events_of_every_attack_clip(self):
        for name in BUILD.strikes:
            clip = BUILD.clips[name]
            with self.subTest(clip=name):
                hits, locks = clip.times("Check4Hit"), clip.times("AttackLock")
                self.assertEqual(len(hits), 1)
                self.assertEqual(len(locks), 1)
                self.assertTrue(hits[0] < locks[0] < clip.length, "the lock must come after the blow, inside the clip")
                self.assertTrue(0.55 <= locks[0] / clip.length <= 0.75, "next press at %.0f%%" % (100 * locks[0] / clip.length))
                sounds = [(t, a.get("string")) for t, f, a in clip.events if f == "PlaySFX"]
                self.assertEqual(len(sounds), 1)
                self.assertLess(sounds[0][0], hits[0], "the whoosh belongs to the wind-up")
                self.assertIn(sounds[0][1], ("Whoosh", "Punch", "Kick"))

    def test_durations(self):
        # snappy: jabs 0.35-0.45 s, heavy (powered or flooring) blows 0.55-0.8 s, the rest between
        heavy = {name for _, name, a in attacks_in_sets() if a["_poweredAttack"] or a["_knockDown"]}
        for _, name, a in attacks_in_sets():
            length = BUILD.clips[name].length / a["Attack"]["_animationSpeed"]
            if name.startswith("Jab") and not name.startswith("Jump"):
                lo, hi = 0.35, 0.45
            elif name in heavy:
                lo, hi = 0.55, 0.8
            else:
                lo, hi = 0.4, 0.6
            with self.subTest(clip=name):
                self.assertTrue(lo <= length <= hi, length)
        for lists in (s for p, s in BUILD.move_sets.items() if "/reactions/" in p):
            for key in moves.REACTION_LISTS[:15]:
                for ref in lists[key]:
                    length = BUILD.clips[ref["_animation"].rsplit("/", 1)[1]].length / ref["_animationSpeed"]
                    with self.subTest(list=key, clip=ref["_animation"]):
                        self.assertTrue(0.3 <= length <= 0.6, length)


def clip_of(path):
    return BUILD.clips[path.rsplit("/", 1)[1]]


def grab_sets():
    for path, s in BUILD.move_sets.items():
        if "_grabbCombos" in s:
            yield path, s


def grab_steps():
    for path, s in grab_sets():
        for i, step in enumerate(s["_grabbCombos"]):
            yield path, s, i, step


def own_point(clip, t, bone, offset):
    x, y, z = clip.sample(t).point(bone, offset)
    return (x, y, z + clip.root_at(t))


def held_point(clip, t, bone, offset, at):
    """A point of the held man in the holder's model space: he stands `at` in front,
    turned to face the holder."""
    x, y, z = clip.sample(t).point(bone, offset)
    z += clip.root_at(t)
    return (-x, y, at - z)


def distance(a, b):
    return math.sqrt(sum((p - q) ** 2 for p, q in zip(a, b)))


class GrabPairsMeet(unittest.TestCase):
    """Both clips of a grab step play together; the blow has to arrive on the held man,
    and the holding hands on him, or the hold reads as shadow boxing."""

    def test_the_blow_lands_on_the_held_man(self):
        for path, s, i, step in grab_steps():
            attack, reaction = clip_of(step["Attack"]), clip_of(step["Reaction"])
            (bone, point), (his_bone, his_point) = BUILD.grab_strikes[attack.name]
            t = attack.times("GrabHit")[0]
            gap = distance(own_point(attack, t, bone, point),
                           held_point(reaction, t, his_bone, his_point, s["_grapPosition"]))
            with self.subTest(set=path, step=i, clip=attack.name):
                self.assertLessEqual(gap, 0.25, "%s misses %s's %s by %.2f" % (bone, reaction.name, his_bone, gap))

    def test_the_holding_hands_rest_on_him(self):
        pairs = {(step["AttackIdle"], step["ReactionIdle"], s["_grapPosition"])
                 for _, s, _, step in grab_steps() if "AttackIdle" in step}
        self.assertTrue(pairs)
        for hold_path, held_path, at in sorted(pairs):
            hold, held = clip_of(hold_path), clip_of(held_path)
            for hand in grab_clips.HOLD_HANDS[hold.name]:
                for t, _ in hold.keys:
                    fist = own_point(hold, t, hand, skeleton.FIST)
                    gap = min(distance(fist, held_point(held, t, b, o, at)) for b, o in grab_clips.HOLD_SPOTS)
                    with self.subTest(hold=hold.name, hand=hand, time=t):
                        self.assertLessEqual(gap, 0.25)

    def test_steps_start_and_end_in_the_hold(self):
        # A step hands over to the hold clip between presses; a finisher lets go into the stance.
        for path, s, i, step in grab_steps():
            attack, reaction = clip_of(step["Attack"]), clip_of(step["Reaction"])
            last = i == len(s["_grabbCombos"]) - 1
            hold = clip_of(step["AttackIdle"]).keys[0][1] if "AttackIdle" in step else None
            held = clip_of(step["ReactionIdle"]).keys[0][1] if "ReactionIdle" in step else None
            with self.subTest(set=path, step=i, clip=attack.name):
                self.assertEqual(hold is None, last, "only the last step lets go")
                if hold is not None:
                    self.assertLess(pose_gap(attack.keys[0][1], hold)[0], 1.0)
                    self.assertLess(pose_gap(attack.keys[-1][1], hold)[0], 1.0)
                    self.assertLess(pose_gap(reaction.keys[0][1], held)[0], 1.0)
                    self.assertLess(pose_gap(reaction.keys[-1][1], held)[0], 1.0)
                else:
                    self.assertLess(pose_gap(attack.keys[-1][1], poses.STANCE)[0], 1.0)


class GrabTiming(unittest.TestCase):
    def test_each_step_strikes_once_then_ends(self):
        for name in sorted({clip_of(step["Attack"]).name for _, _, _, step in grab_steps()}):
            clip = BUILD.clips[name]
            hits, ends = clip.times("GrabHit"), clip.times("GrabReaction")
            with self.subTest(clip=name):
                self.assertEqual(len(hits), 1)
                self.assertEqual(len(ends), 1)
                self.assertTrue(0 < hits[0] < ends[0] < clip.length, (hits, ends, clip.length))

    def test_a_guard_cuts_the_first_step_off_before_it_lands(self):
        # On a guarding man the first step plays 0.25 s and no more.
        for path, s in grab_sets():
            first = s["_grabbCombos"][0]
            at = clip_of(first["Attack"]).times("GrabHit")[0] / first["_animSpeed"]
            with self.subTest(set=path):
                self.assertGreaterEqual(at, 0.28)

    def test_release_window_and_escapes(self):
        ground = set(BUILD.grabs["ground"])
        self.assertGreaterEqual(len(BUILD.grabs["standing"]), 3)
        self.assertGreaterEqual(len(ground), 2)
        for path, s in grab_sets():
            escape = s["_escape"]
            victim_ends = poses.LYING if path in ground else poses.STANCE
            with self.subTest(set=path):
                self.assertTrue(0.5 <= s["_releaseTime"] <= 1.2, s["_releaseTime"])
                self.assertIn(escape["Attack"], BUILD.written)
                self.assertIn(escape["Reaction"], BUILD.written)
                self.assertLess(pose_gap(clip_of(escape["Attack"]).keys[-1][1], poses.STANCE)[0], 1.0)
                self.assertLess(pose_gap(clip_of(escape["Reaction"]).keys[-1][1], victim_ends)[0], 1.0)


class TheGunFires(unittest.TestCase):
    def test_events(self):
        clip = BUILD.clips["GunFire"]
        fire, hits, locks = clip.times("FireGun"), clip.times("Check4Hit"), clip.times("AttackLock")
        self.assertEqual(len(fire), 1)
        self.assertEqual(hits, fire, "the shot and its hit check are one moment")
        self.assertTrue(0.15 <= fire[0] <= 0.25, fire)
        self.assertEqual(len(locks), 1)
        self.assertTrue(0.55 <= locks[0] / clip.length <= 0.75)
        self.assertEqual(clip.times("PlaySFX"), [], "FireGun plays the shot")
        self.assertNotIn("GunFire", BUILD.strikes)

    def test_the_arm_points_straight_down_the_stage(self):
        clip = BUILD.clips["GunFire"]
        p = clip.pose_at(clip.times("FireGun")[0])
        rot, at = p.world()
        shoulder, elbow, wrist = at["UpperArmR"], at["LowerArmR"], at["HandR"]
        for joint in (elbow, wrist):
            self.assertAlmostEqual(joint[1], shoulder[1], delta=0.05)
            self.assertAlmostEqual(joint[0], shoulder[0], delta=0.05)
        self.assertGreater(wrist[2] - shoulder[2], 0.5)
        barrel = q_rotate(rot["HandR"], (0, 0, 1))
        self.assertGreater(barrel[2], 0.95, "the gun in the hand points along the arm")


class PosesMeetAtTheHandOvers(unittest.TestCase):
    """A clip that another state plays into or out of must meet it in the same pose,
    or the fighter snaps at the hand-over."""

    def test_start_and_end_poses(self):
        stance, lying, air = poses.STANCE, poses.LYING, poses.AIR
        table = [(n, stance, stance) for n in BUILD.strikes if BUILD.clips[n].keys[0][1] is not air and n != "JabDouble"]
        table += [(n, air, air) for n in ("JumpPunch", "JumpKick")]
        table += [(n + s, stance, stance) for n in ("HitFaceWeak", "HitFaceHeavy", "HitBodyWeak", "HitBodyHeavy",
                                                   "HitLegWeak", "HitLegHeavy", "HitFaceStiff", "HitBodyStiff")
                  for s in "LR"]
        table += [("HitGround", lying, lying), ("StandUp", lying, stance), ("DieGround", lying, None),
                  ("Lying", lying, lying), ("Land", air, stance), ("DodgeLeft", stance, stance),
                  ("DodgeRight", stance, stance), ("Idle", stance, stance), ("Walk", None, None),
                  ("GunFire", stance, stance), ("GroundShoved", grab_clips.KNEEL_HOLD, stance)]
        for name, first, last in table:
            clip = BUILD.clips[name]
            with self.subTest(clip=name):
                if first is not None:
                    self.assertLess(pose_gap(clip.keys[0][1], first)[0], 1.0)
                if last is not None:
                    self.assertLess(pose_gap(clip.keys[-1][1], last)[0], 1.0)
                if clip.loop:
                    self.assertLess(pose_gap(clip.keys[0][1], clip.keys[-1][1])[0], 0.1, "a loop must close")

    def test_planted_feet_stay_on_the_floor(self):
        for name in ("Idle", "Walk", "BackStep", "Guard", "Jab", "Cross", "HookL", "UppercutR"):
            clip = BUILD.clips[name]
            for t, p in clip.keys:
                lowest = min(p.point("Foot" + s, (0, -skeleton.SOLE, 0))[1] for s in "LR")
                with self.subTest(clip=name, time=t):
                    self.assertAlmostEqual(lowest, 0.0, delta=0.02)


class ControllerContract(unittest.TestCase):
    def setUp(self):
        self.c = asset(CONTROLLER)
        self.base = self.c["layers"][0]
        self.states = {s["name"]: s for s in self.base["states"]}

    def test_the_names_the_fighter_code_uses(self):
        types = {p["name"]: p["type"] for p in self.c["parameters"]}
        wanted = {"trigger": ["Attack", "Reaction", "Die", "Lift", "KnockDown", "PickUp", "PowerUp", "Throw"],
                  "bool": ["Jump", "JumpAttacking", "Col2Ground", "KnockingDown", "StandUp", "Death", "Defence", "Grab",
                           "PowerUpMirror", "IdleMirror", "WalkMirror", "AttackMirror", "ReactionMirror", "DieMirror",
                           "LiftMirror"],
                  "float": ["Speed", "GroundDist", "IdleSpeed", "WalkSpeed", "AttackSpeed", "ReactionSpeed", "DieSpeed",
                            "LiftSpeed", "PickHand"]}
        for kind, names in wanted.items():
            for n in names:
                with self.subTest(parameter=n):
                    self.assertEqual(types.get(n), kind)
        slots = set()
        for layer in self.c["layers"]:
            for s in layer["states"]:
                slots.add(s.get("slot"))
                for e in s.get("blend", {}).get("entries", []):
                    slots.add(e.get("slot"))
        self.assertLessEqual({"Idle", "Walk", "Attack", "Reaction", "Die", "Lift", "LiftLayer", "GrabIdle"}, slots)
        carry = self.c["layers"][1]
        self.assertEqual(carry["weight"], 0)
        self.assertTrue(all(b.startswith(("UpperArm", "LowerArm", "Hand")) for b in carry["mask"]))

    def test_only_death_ignores_death(self):
        for t in self.base["anyState"]:
            alive = {"parameter": "Death", "mode": "ifNot"} in t.get("conditions", [])
            with self.subTest(to=t["to"]):
                self.assertEqual(alive, t["to"] != "Die")

    def test_every_action_finds_its_way_back_to_idle(self):
        # Locomotion's StateMachineScr is what hands control back (ToIDLE); every state but
        # death must lead there, and every one-pass clip must have a way out.
        ways = {n: {t["to"] for t in s.get("transitions", [])} for n, s in self.states.items()}
        for name in self.states:
            if name == "Die":
                continue
            seen, todo = set(), [name]
            while todo:
                s = todo.pop()
                if s in seen:
                    continue
                seen.add(s)
                todo.extend(ways[s])
            with self.subTest(state=name):
                self.assertIn("Locomotion", seen)
        self.assertEqual([c["type"] for c in self.states["Locomotion"]["callbacks"]], ["StateMachineScr"])

    def test_every_clip_named_exists(self):
        paths = []
        for layer in self.c["layers"]:
            for s in layer["states"]:
                paths += [s["clip"]] if "clip" in s else []
                paths += [e["clip"] for e in s.get("blend", {}).get("entries", []) if "clip" in e]
        def clips_in(o):
            if isinstance(o, dict):
                for v in o.values():
                    yield from clips_in(v)
            elif isinstance(o, list):
                for v in o:
                    yield from clips_in(v)
            elif isinstance(o, str) and o.startswith("animation/"):
                yield o
        for s in BUILD.move_sets.values():
            paths += list(clips_in(s))
        for p in paths:
            with self.subTest(clip=p):
                self.assertIn(p, BUILD.written)


class FighterData(unittest.TestCase):
    FIGHTERS = [roster.template_path(r) for r in roster.ROSTER]

    def figure_paths(self):
        paths = set()

        def walk(node, prefix):
            here = prefix + node["name"]
            paths.add(here)
            for c in node.get("children", []):
                walk(c, here + "/")
        for child in asset("Models/Figure")["children"]:
            walk(child, "")
        return paths

    def test_every_reaction_list_is_filled(self):
        for path, s in BUILD.move_sets.items():
            if "/reactions/" not in path:
                continue
            for key in moves.REACTION_LISTS:
                with self.subTest(set=path, list=key):
                    self.assertTrue(s[key])
                    for ref in s[key]:
                        self.assertIn(ref["_animation"], BUILD.written)

    def test_fighter_templates_point_at_real_things(self):
        parts = self.figure_paths()
        for f in self.FIGHTERS:
            t = asset(f)
            comps = {c["type"]: c for c in t["components"]}
            cc = comps["CharacterControl"]
            with self.subTest(fighter=f):
                self.assertEqual([c["name"] for c in t["children"]], ["Model"])
                self.assertEqual(comps["Flicker"]["GFX"], ["Model"])
                for holder in ("LeftHandWeaponHolder", "RightHandWeaponHolder"):
                    self.assertTrue(cc[holder].startswith("Model/"))
                    self.assertIn(cc[holder][len("Model/"):], parts)
                refs = cc["_punches"] + cc["_kicks"] + cc["_standingGrabs"] + cc["_groundGrabs"] + [
                    cc[k] for k in ("_punchBacks", "_kickBacks", "_jumpPunches", "_jumpKicks", "_groundPunches",
                                    "_groundKicks", "_reactions")]
                refs += [cc[k]["_animation"] for k in ("_idle", "_walk", "_grabEmpty")]
                for r in refs:
                    self.assertIn(r, BUILD.written)
                self.assertIn(t["children"][0]["template"], BUILD.written)
                self.assertEqual(len([k for k in comps if k in ("PlayerControl", "EnemyControl")]), 1)

    def test_look_overrides_name_real_parts(self):
        parts = self.figure_paths()
        for name in [r["look"] for r in roster.ROSTER]:
            for key in asset("Models/" + name)["fields"]:
                obj, rest = key.rsplit("/", 1)
                with self.subTest(look=name, field=key):
                    self.assertIn(obj, parts)
                    self.assertTrue(rest.startswith("MeshRenderer."))

    def test_every_grabber_knows_every_grab(self):
        for f in self.FIGHTERS:
            cc = next(c for c in asset(f)["components"] if c["type"] == "CharacterControl")
            with self.subTest(fighter=f):
                self.assertEqual(sorted(cc["_standingGrabs"]), sorted(BUILD.grabs["standing"]))
                self.assertEqual(sorted(cc["_groundGrabs"]), sorted(BUILD.grabs["ground"]))

    def test_enemy_kinds_grab_differently(self):
        fields = ("_grabFreq", "_avoidGrabFreq", "_canLift")
        kinds = {}
        for f in ENEMIES:
            ec = next(c for c in asset(f)["components"] if c["type"] == "EnemyControl")
            kinds[f] = tuple(ec.get(k, False) for k in fields)
        for i, field in enumerate(fields):
            with self.subTest(field=field):
                self.assertGreater(len({v[i] for v in kinds.values()}), 1, kinds)
        names = sorted(kinds)
        for a in names:
            for b in names:
                if a < b:
                    with self.subTest(pair=(a, b)):
                        self.assertNotEqual(kinds[a], kinds[b])

    def test_combo_sets_end_on_a_big_blow(self):
        for path, s in BUILD.move_sets.items():
            if s.get("_comboStyle"):
                last = s["_attacks"][-1]
                with self.subTest(set=path):
                    self.assertTrue(2 <= len(s["_attacks"]) <= 4)
                    self.assertTrue(last["_poweredAttack"] or last["_knockDown"])


def game_binary():
    for candidate in (os.environ.get("PULPSTREET"), os.path.join(ROOT, "build", "release", "pulpstreet")):
        if candidate and os.path.exists(candidate):
            return candidate
    return None


@unittest.skipUnless(game_binary(), "no built game")
class EngineLoadsTheContent(unittest.TestCase):
    def test_controller_check(self):
        r = subprocess.run([game_binary(), "--check-controller", CONTROLLER, "--assets", ASSETS],
                           capture_output=True, text=True, timeout=60)
        self.assertEqual(r.returncode, 0, r.stdout[-2000:] + r.stderr[-2000:])

    def test_each_enemy_kind_takes_a_combo(self):
        for enemy in ENEMIES:
            scenario = {
                "scene": "TestStage", "seed": 3, "frames": 80,
                "spawn": [{"name": "E", "template": enemy, "position": [0, 0, 1.15],
                           "fields": {"EnemyControl._seeDistance": 0, "EnemyControl._eskivFreq": 0,
                                      "EnemyControl._defenceFreq": 0}}],
                "steps": [{"frame": 1, "set": {"Player/PlayerControl._waitForInput": False}},
                          {"frame": 5, "probe": "before", "read": ["E/CharacterControl._currentHealth"]},
                          {"frame": 10, "press": ["Z"]}, {"frame": 30, "press": ["Z"]},
                          {"frame": 78, "probe": "after", "read": ["E/CharacterControl._currentHealth",
                                                                    "Player/CharacterControl._state"]}]}
            with tempfile.NamedTemporaryFile("w", suffix=".json", delete=False) as f:
                json.dump(scenario, f)
            try:
                r = subprocess.run([game_binary(), "--headless", "--scenario", f.name, "--assets", ASSETS],
                                   capture_output=True, text=True, timeout=120)
            finally:
                os.unlink(f.name)
            with self.subTest(enemy=enemy):
                self.assertEqual(r.returncode, 0, r.stdout[-2000:] + r.stderr[-2000:])
                probes = {p["probe"]: p["values"] for p in map(json.loads, r.stdout.splitlines()) if "probe" in p}
                self.assertLess(probes["after"]["E/CharacterControl._currentHealth"],
                                probes["before"]["E/CharacterControl._currentHealth"])
                self.assertEqual(probes["after"]["Player/CharacterControl._state"], "IDLE")


if __name__ == "__main__":
    unittest.main()
