#!/usr/bin/env python3
"""Writes the weapon templates (assets/items/<n><Name>.json) and their materials.

    python3 tools/make_weapons.py

Deterministic, like the fighters' generator. A weapon's root carries the body,
the collider on the "Item" layer, the Weapons component and a Flicker; its
first child is the intact model (the shape whose look turns to the glow while
the weapon lies free), an optional second child the broken model. The origin
is the grip: held weapons hang from the hand there, and the model reaches
forward and a little down from it (+z is the fighter's facing in the hand).
Masses are set against the pushes the game gives (a drop of up to 1.2, a throw
of about 3, times the fixed step and the force scale): a tossed weapon rises a
man's height or less and a thrown one flies a few strides.
"""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import generated  # noqa: E402
from physics_units import body_mass  # noqa: E402

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
ASSETS = os.path.join(ROOT, "assets")
CLIPS = "animation/clips/fighter"

MATERIALS = {
    "Wood": {"baseColor": [0.66, 0.46, 0.26, 1]},
    "Steel": {"baseColor": [0.55, 0.57, 0.6, 1]},
    "Rust": {"baseColor": [0.45, 0.2, 0.12, 1]},
    "Grip": {"baseColor": [0.12, 0.1, 0.1, 1]},
    "Blade": {"baseColor": [0.82, 0.84, 0.88, 1]},
    "Gunmetal": {"baseColor": [0.16, 0.17, 0.19, 1]},
    # Lying free: bright and lit from within so it reads as something to take.
    "Shine": {"baseColor": [1, 0.92, 0.55, 1], "emissive": [0.55, 0.42, 0.08]},
}


def swing(clip, side, hit=1.55, reach=1.45, powered=False, down=False, kind="FaceAttack"):
    return {
        "Attack": {"_animation": CLIPS + "/" + clip, "_animationSpeed": 1, "_mirrorAnimation": False},
        "_attackType": kind,
        "_attackDirection": side,
        "_hitPosition": hit,
        "_poweredAttack": powered,
        "_knockDown": down,
        "CollSize": [reach, 0.55],
        "_customReactions": [],
    }


def throw(down=False):
    # The box around the flying weapon: 0.9 along the stage, 1.2 high.
    return {
        "Attack": {"_animation": CLIPS + "/ThrowWeapon", "_animationSpeed": 1, "_mirrorAnimation": False},
        "_attackType": "FaceAttack",
        "_attackDirection": "Right",
        "_hitPosition": 1.4,
        "_poweredAttack": True,
        "_knockDown": down,
        "CollSize": [0.9, 0.6],
        "_customReactions": [],
    }


def shape(name, mesh, size, material, offset=(0, 0, 0), rotation=None, children=()):
    node = {"name": name}
    if rotation:
        node["rotation"] = list(rotation)
    node["components"] = [{"type": "MeshRenderer", "mesh": mesh, "size": list(size), "offset": list(offset),
                           "material": "materials/items/" + material}]
    if children:
        node["children"] = list(children)
    return node


# The height of the right arm held out straight by the fighters' GunFire clip.
GUN_HEIGHT = 1.35

# The model points forward and slightly down from the fist.
TILT = (35, 0, 0)

# Right-hand swings: a hook, a straight thrust and an uppercut, landing where
# the fighters' own versions of these blows land.
ONE_HAND = [swing("HookR", "Left"), swing("Cross", "Left", reach=1.5),
            swing("UppercutR", "Left", hit=1.65, powered=True)]
HEAVY = [swing("HookR", "Left", reach=1.6, powered=True), swing("UppercutR", "Left", hit=1.65, reach=1.5, down=True)]

WEAPONS = [
    {
        "name": "1BaseBallBat", "hand": "Both", "damage": 5, "throwDamage": 4, "uses": 8, "throws": 2,
        "force": [2.8, 1.3], "mass": 2.5, "box": [0.1, 0.1, 0.9], "default": "Wood",
        "attacks": HEAVY + [swing("Cross", "Left", reach=1.6)], "hit": "BatHit", "break": "WoodBreak",
        "model": shape("Bat", "Cylinder", (0.07, 0.85, 0.07), "Wood", offset=(0, 0.43, 0), rotation=(125, 0, 0),
                       children=[shape("Grip", "Cylinder", (0.05, 0.2, 0.05), "Grip", offset=(0, 0.1, 0))]),
        "broken": shape("BrokenBat", "Cylinder", (0.06, 0.4, 0.06), "Wood", offset=(0, 0.2, 0), rotation=(125, 0, 0),
                        children=[shape("Splinter", "Box", (0.03, 0.12, 0.03), "Wood", offset=(0.02, 0.44, 0),
                                        rotation=(0, 0, 15))]),
    },
    {
        "name": "2Wrench", "hand": "Right", "damage": 4, "throwDamage": 4, "uses": 10, "throws": 2,
        "force": [2.8, 1.2], "mass": 2.2, "box": [0.1, 0.06, 0.5], "default": "Steel",
        "attacks": ONE_HAND, "hit": "MetalHit", "break": "",
        "model": shape("Wrench", "Box", (0.05, 0.45, 0.03), "Steel", offset=(0, 0.22, 0), rotation=(125, 0, 0),
                       children=[shape("Jaw", "Box", (0.14, 0.08, 0.04), "Steel", offset=(0, 0.46, 0))]),
    },
    {
        "name": "3Crowbar", "hand": "Right", "damage": 5, "throwDamage": 4, "uses": 10, "throws": 2,
        "force": [2.8, 1.2], "mass": 2.4, "box": [0.06, 0.06, 0.7], "default": "Rust",
        "attacks": ONE_HAND, "hit": "MetalHit", "break": "",
        "model": shape("Crowbar", "Cylinder", (0.04, 0.65, 0.04), "Rust", offset=(0, 0.32, 0), rotation=(125, 0, 0),
                       children=[shape("Hook", "Box", (0.04, 0.04, 0.14), "Rust", offset=(0, 0.65, 0.05))]),
    },
    {
        "name": "4Hammer", "hand": "Right", "damage": 6, "throwDamage": 5, "uses": 8, "throws": 2,
        "force": [2.8, 1.3], "mass": 2.6, "box": [0.16, 0.08, 0.45], "default": "Steel",
        "attacks": [swing("HookR", "Left", powered=True), swing("UppercutR", "Left", hit=1.65, down=True)],
        "hit": "MetalHit", "break": "",
        "model": shape("Head", "Box", (0.16, 0.08, 0.08), "Steel", offset=(0, 0.4, 0), rotation=(125, 0, 0),
                       children=[shape("Handle", "Cylinder", (0.035, 0.4, 0.035), "Wood", offset=(0, 0.2, 0))]),
    },
    {
        "name": "5Mallet", "hand": "Both", "damage": 8, "throwDamage": 6, "uses": 6, "throws": 1,
        "force": [3.0, 1.5], "mass": 3.0, "box": [0.22, 0.16, 0.8], "default": "Wood",
        "attacks": [swing("HookR", "Left", reach=1.6, powered=True),
                    swing("UppercutR", "Left", hit=1.65, reach=1.55, down=True)],
        "hit": "BatHit", "break": "WoodBreak",
        "model": shape("MalletHead", "Cylinder", (0.2, 0.28, 0.2), "Wood", offset=(0, 0.72, 0), rotation=(125, 0, 0),
                       children=[shape("Shaft", "Cylinder", (0.05, 0.72, 0.05), "Wood", offset=(0, 0.36, 0))]),
        "broken": shape("BrokenShaft", "Cylinder", (0.05, 0.35, 0.05), "Wood", offset=(0, 0.18, 0),
                        rotation=(125, 0, 0)),
    },
    {
        "name": "6Knife", "hand": "Right", "damage": 4, "throwDamage": 5, "uses": 12, "throws": 1,
        "force": [3.0, 0.9], "mass": 1.6, "box": [0.05, 0.03, 0.3], "default": "Blade", "instantHide": True,
        "attacks": [swing("Cross", "Left", reach=1.35), swing("HookR", "Left", reach=1.3)],
        "hit": "KnifeHit", "break": "",
        "model": shape("Blade", "Box", (0.035, 0.2, 0.01), "Blade", offset=(0, 0.2, 0), rotation=(100, 0, 0),
                       children=[shape("Handle", "Box", (0.04, 0.1, 0.025), "Grip", offset=(0, 0.05, 0))]),
    },
    {
        "name": "7Gun", "hand": "Right", "damage": 12, "throwDamage": 6, "uses": 4, "throws": 1,
        "force": [2.6, 1.1], "mass": 2.0, "box": [0.05, 0.14, 0.24], "default": "Gunmetal",
        # A shot down the stage at the height the arm points, or a pistol-whip up close.
        "attacks": [swing("GunFire", "Left", hit=GUN_HEIGHT, reach=4.5, powered=True),
                    swing("Cross", "Left", reach=1.4, powered=True)],
        "hit": "MetalHit", "break": "",
        "model": shape("Slide", "Box", (0.04, 0.05, 0.2), "Gunmetal", offset=(0, 0.05, 0.08),
                       children=[shape("Butt", "Box", (0.035, 0.12, 0.05), "Grip", offset=(0, -0.02, 0),
                                       rotation=(-15, 0, 0))]),
    },
]


def template(w):
    box = w["box"]
    components = [
        {"type": "Rigidbody", "mass": body_mass(w["mass"]), "drag": 0.2, "angularDrag": 2},
        # Centred on the reach of the model so the weapon lies flat when it falls.
        {"type": "BoxCollider", "size": box, "center": [0, 0, box[2] * 0.45]},
        {
            "type": "Weapons",
            "_enemyCantPick": False,
            "_damage": w["damage"],
            "_throwDamage": w["throwDamage"],
            "_pickUpRange": 1.0,
            "_animationHand": w["hand"],
            "_useCount": w["uses"],
            "_defaultMaterail": "materials/items/" + w["default"],
            "_shiningMaterial": "materials/items/Shine",
            "_broken": w["broken"]["name"] if "broken" in w else None,
            "_weaponAttacks": w["attacks"],
            "_throwForce": w["force"],
            "_instantHide": w.get("instantHide", False),
            "_throwCount": w["throws"],
            "_throwAttack": throw(down=w["damage"] >= 6),
            "_hitSound": w["hit"],
            "_breakSound": w["break"],
            "_dropSound": "WeaponDrop",
        },
        {"type": "Flicker"},
    ]
    if components[2]["_broken"] is None:
        del components[2]["_broken"]
    children = [w["model"]] + ([w["broken"]] if "broken" in w else [])
    return {
        "comment": "Weapon %s: model is child 0%s." % (w["name"][1:], ", the broken model child 1" if "broken" in w else ""),
        "name": w["name"],
        "layer": "Item",
        "components": components,
        "children": children,
    }


def check(w):
    assert w["hand"] in ("Left", "Right", "Both"), w["name"]
    assert w["attacks"], w["name"] + " has no swings"
    for a in w["attacks"]:
        clip = os.path.join(ASSETS, a["Attack"]["_animation"] + ".json")
        assert os.path.exists(clip), clip
        events = {e["function"] for e in json.load(open(clip)).get("events", [])}
        assert "Check4Hit" in events, clip + " never strikes"
    assert w["model"]["components"][0]["type"] == "MeshRenderer"


def content():
    """Every file this script writes, by resource path."""
    outputs = {}
    for name, m in MATERIALS.items():
        outputs["materials/items/" + name] = m
    for w in WEAPONS:
        check(w)
        outputs["items/" + w["name"]] = template(w)
    return outputs


def main():
    out = generated.Outputs("make_weapons")
    for path, obj in sorted(content().items()):
        with open(out.file(path + ".json"), "w") as f:
            f.write(json.dumps(obj, indent=1) + "\n")
    for path in out.finish():
        print("removed " + path)


if __name__ == "__main__":
    main()
