#!/usr/bin/env python3
"""Builds the breakable scenery and the banana pickup.

    python3 tools/make_props.py

writes assets/Crate.json (the crate that falls from the sky), assets/Props/Box.json
and assets/Props/Barrel.json (scenery standing along the street), assets/Banana.json
and the few materials they need. Every breakable has its intact model as child 0
and its broken pieces as child 1 (with the Flicker that blinks them away), a
collider on "DestroyableObject" and a body the code keeps kinematic until it flies.
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import generated  # noqa: E402
from physics_units import body_mass  # noqa: E402

ROOT = os.path.join(os.path.dirname(__file__), "..")
ASSETS = os.path.join(ROOT, "assets")

MATERIALS = {
    "materials/props/CrateWood": {"baseColor": [0.62, 0.43, 0.24, 1]},
    "materials/props/CrateDark": {"baseColor": [0.36, 0.24, 0.13, 1]},
    "materials/props/BarrelRed": {"baseColor": [0.62, 0.14, 0.1, 1]},
    "materials/props/BarrelRim": {"baseColor": [0.3, 0.3, 0.32, 1]},
    "materials/effects/BananaPeel": {"baseColor": [1, 0.86, 0.18, 1]},
    "materials/effects/BananaTip": {"baseColor": [0.3, 0.22, 0.08, 1]},
}


def mesh(name, shape, size, material, position=(0, 0, 0), rotation=None):
    node = {"name": name, "position": list(position),
            "components": [{"type": "MeshRenderer", "mesh": shape, "size": list(size), "material": material}]}
    if rotation:
        node["rotation"] = list(rotation)
    return node


FIGHTER_CLIPS = "animation/clips/fighter/"


def clip(name, speed=1.0):
    return {"_animation": FIGHTER_CLIPS + name, "_animationSpeed": speed, "_mirrorAnimation": False}


def crate_model(side):
    # A plank box: the body, darker edge battens across the faces.
    h = side / 2
    kids = [mesh("Body", "Box", (side, side, side), "materials/props/CrateWood", (0, h, 0))]
    for i, y in enumerate((0.08 * side, side - 0.08 * side)):
        kids.append(mesh("BattenFront%d" % i, "Box", (side + 0.02, 0.12 * side, 0.05), "materials/props/CrateDark",
                         (0, y, 0)))
    kids.append(mesh("Cross", "Box", (side + 0.02, 0.1 * side, side * 1.25), "materials/props/CrateDark",
                     (0, h, 0), (45, 0, 0)))
    return {"name": "Intact", "children": kids}


def pieces(names, make):
    # Lying on the ground where the object broke; the Flicker blinks them and
    # then switches the whole group off.
    kids = [make(i, n) for i, n in enumerate(names)]
    return {"name": "Pieces", "active": False,
            "components": [{"type": "Flicker", "Duration": 1.0, "GFX": ["Pieces/" + n for n in names]}],
            "children": kids}


def plank_pieces(side):
    def plank(i, name):
        angle = i * 67 % 360
        r = 0.25 + 0.12 * (i % 3)
        x, z = r * math.cos(math.radians(angle)), r * math.sin(math.radians(angle))
        return mesh(name, "Box", (side * 0.9, 0.05, 0.16),
                    "materials/props/CrateWood" if i % 2 else "materials/props/CrateDark",
                    (round(x, 3), 0.03, round(z, 3)), (0, angle, 4 * (i % 2)))
    return pieces(["Plank%d" % i for i in range(6)], plank)


def breakable(name, comment, side, mass, model, broken, extra):
    comp = {"type": "BreakableObj", "_breakSound": "WoodBreak",
            # Lifted over the head, carried, thrown: the fighter's clips (tools/make_fighters.py).
            "_liftAnimation": clip("Lift"), "_liftOwerWriteAnimation": clip("Carry"),
            "_throwAttack": {"Attack": clip("LiftThrow"), "_attackType": "BoddyAttack", "_attackDirection": "Right", "_hitPosition": 1.2,
                             "_poweredAttack": True, "_knockDown": True, "CollSize": [side + 0.2, 0.6],
                             "_customReactions": []},
            "_throwDamage": 4, "_throwForce": [2, 0.5], "_spawnBananaChance": 20, "_spawnWeapons": [],
            "_spawnChance": 100}
    comp.update(extra)
    return {"comment": comment, "name": name, "layer": "DestroyableObject",
            "components": [{"type": "Rigidbody", "mass": body_mass(mass), "drag": 0.1, "isKinematic": True},
                           {"type": "BoxCollider", "size": [side, side, side], "center": [0, side / 2, 0]},
                           comp],
            "children": [model, broken]}


def box():
    return breakable("Box", "A wooden box standing in the street: child 0 intact, child 1 the planks it breaks into.",
                     0.7, 3, crate_model(0.7), plank_pieces(0.7), {})


def crate():
    # Falls from the sky: what it holds and how hard it lands are set by the
    # level when it drops it; it lands as a heavy blow that does not floor anyone.
    return breakable("Crate", "The crate that falls from the sky in some levels; the level fills in its loot and damage.",
                     0.8, 3, crate_model(0.8), plank_pieces(0.8),
                     {"_throwAttack": {"Attack": clip("LiftThrow"), "_attackType": "FaceAttack", "_attackDirection": "Right", "_hitPosition": 1.6,
                                       "_poweredAttack": True, "_knockDown": False, "CollSize": [0.9, 0.5],
                                       "_customReactions": []},
                      "_spawnBananaChance": 0})


def barrel():
    model = {"name": "Intact", "children": [
        mesh("Body", "Cylinder", (0.6, 0.9, 0.6), "materials/props/BarrelRed", (0, 0.45, 0)),
        mesh("RimTop", "Cylinder", (0.63, 0.05, 0.63), "materials/props/BarrelRim", (0, 0.8, 0)),
        mesh("RimBottom", "Cylinder", (0.63, 0.05, 0.63), "materials/props/BarrelRim", (0, 0.1, 0))]}

    def stave(i, name):
        angle = i * 72
        x, z = 0.35 * math.cos(math.radians(angle)), 0.35 * math.sin(math.radians(angle))
        return mesh(name, "Box", (0.14, 0.04, 0.8), "materials/props/BarrelRed" if i % 2 == 0 else
                    "materials/props/BarrelRim", (round(x, 3), 0.02, round(z, 3)), (0, angle, 0))
    broken = pieces(["Stave%d" % i for i in range(5)], stave)
    node = breakable("Barrel", "A red barrel: child 0 intact, child 1 its staves; a better chance of a banana.",
                     0.6, 4, model, broken, {"_breakSound": "BarrelBreak", "_spawnBananaChance": 35})
    node["components"][1] = {"type": "CapsuleCollider", "radius": 0.3, "height": 0.9, "center": [0, 0.45, 0]}
    return node


def banana():
    fruit = {"name": "Fruit", "children": [
        mesh("Middle", "Capsule", (0.09, 0.2, 0.09), "materials/effects/BananaPeel", (0, 0, 0), (90, 0, 0)),
        mesh("Left", "Capsule", (0.08, 0.14, 0.08), "materials/effects/BananaPeel", (0, 0.03, -0.12), (60, 0, 0)),
        mesh("Right", "Capsule", (0.08, 0.14, 0.08), "materials/effects/BananaPeel", (0, 0.03, 0.12), (120, 0, 0)),
        mesh("Stem", "Cylinder", (0.03, 0.05, 0.03), "materials/effects/BananaTip", (0, 0.08, -0.18), (30, 0, 0))]}
    sparkle = {"name": "Sparkle", "components": [
        {"type": "ParticleBurst", "count": 16, "speed": 1.5, "speedJitter": 0.5, "lifetime": 0.5, "size": 0.09,
         "endSize": 0, "color": [1, 1, 0.5, 1], "endColor": [0.4, 1, 0.3, 0], "spread": 70, "gravity": 1.5,
         "additive": True},
        {"type": "DeactivateMe", "LifeTime": 0.6}]}
    return {"comment": "The banana pickup: the fruit is child 0, the sparkle shown on collection child 1.",
            "name": "Banana", "layer": "Item",
            # Heavy enough that the pop of its release (1.5 x step x 13000 upwards,
            # for one step) lifts it about a metre, not out of sight.
            # Turning drag stops it rolling: a sphere rolling on the street turns
            # faster than a body may while it falls asleep.
            "components": [{"type": "Rigidbody", "mass": body_mass(2), "drag": 0.3, "angularDrag": 2},
                           {"type": "SphereCollider", "radius": 0.14},
                           {"type": "Banana", "_healthPercent": 40, "_pickUpRange": 1.2}],
            "children": [fruit, sparkle]}


CONTENT = {"Crate": crate, "Props/Box": box, "Props/Barrel": barrel, "Banana": banana}


def check(path, node):
    # What the code relies on: the intact model first, the pieces second with a
    # Flicker naming only pieces that exist.
    comps = {c["type"]: c for c in node["components"]}
    if "BreakableObj" in comps:
        assert node["layer"] == "DestroyableObject", path
        assert "Rigidbody" in comps, path
        kids = node["children"]
        assert kids[0]["name"] == "Intact" and kids[1]["name"] == "Pieces", path
        flicker = [c for c in kids[1]["components"] if c["type"] == "Flicker"]
        assert flicker, path
        names = {"Pieces/" + k["name"] for k in kids[1]["children"]}
        assert set(flicker[0]["GFX"]) <= names, path
        for record in (comps["BreakableObj"]["_liftAnimation"], comps["BreakableObj"]["_liftOwerWriteAnimation"],
                       comps["BreakableObj"]["_throwAttack"]["Attack"]):
            assert os.path.exists(os.path.join(ASSETS, record["_animation"] + ".json")), (path, record)
    if "Banana" in comps:
        assert len(node["children"]) > 1 and comps["Banana"]["_healthPercent"] > 0, path



def main():
    out = generated.Outputs("make_props")
    for path, data in MATERIALS.items():
        out.json(path, data)
    for path, make in CONTENT.items():
        node = make()
        check(path, node)
        out.json(path, node)
    for path in out.finish():
        print("removed " + path)


if __name__ == "__main__":
    main()
