#!/usr/bin/env python3
"""Builds the gameplay scenes from the street of the render demo.

    python3 tools/make_scenes.py

writes assets/scenes/Level.json (the gameplay scene every level plays in) and
assets/scenes/TestStage.json (flat ground, the spawn point at the origin, one
empty wave: the stage that tests and scenarios use). The street, the houses,
the harbour and the props are the demo's, repeated along the stage so that
the longest level has road under its feet, with breakable boxes and barrels
along it; the HUD is the demo's with the level's own texts added and wired to
the HUD components.
"""
import copy
import json
import os

ROOT = os.path.join(os.path.dirname(__file__), "..")
DEMO = os.path.join(ROOT, "assets", "scenes", "RenderDemo.json")

# Pieces of the demo street are 90 long around z = 0; the longest level ends
# near z = 55 and the camera looks about 8 either side of the player.
STREET_OFFSETS = [0.0, 88.0]


def load_demo():
    with open(DEMO) as f:
        return {o["name"]: o for o in json.load(f)["objects"]}


def shifted(node, dz, suffix):
    node = copy.deepcopy(node)
    node["name"] = node["name"] + suffix
    for child in node.get("children", []):
        p = child.setdefault("position", [0, 0, 0])
        child["position"] = [p[0], p[1], p[2] + dz]
    return node


def rect(anchor_min, anchor_max, pivot, offset, size):
    return {"type": "UIRect", "anchorMin": anchor_min, "anchorMax": anchor_max, "pivot": pivot,
            "offset": offset, "size": size}


def text(name, content, r, size=28, color=(1, 1, 1, 1), align="Center", active=True):
    node = {"name": name, "components": [r, {"type": "UIText", "text": content, "fontSize": size,
                                             "color": list(color), "alignment": align, "bold": True,
                                             "shadow": True}]}
    if not active:
        node["active"] = False
    return node


def hud(demo):
    h = copy.deepcopy(demo["HUD"])
    # The title is the stage's own look, not a text: the demo's title goes.
    h["children"] = [k for k in h["children"] if k["name"] != "Stage"]
    kids = h["children"]
    # The level's own texts: difficulty, progress, hit counters, info words, power-up banner.
    kids.append(text("Difficulty", "Easy", rect([0.5, 0], [0.5, 0], [0.5, 0], [0, 20], [300, 30]), 22,
                     (0.55, 0.95, 0.55, 1)))
    kids.append(text("ProgressText", "% 0.0", rect([0.5, 0], [0.5, 0], [0.5, 0], [0, 112], [160, 28]), 20))
    # The hit counters and info words pop on the HUD's trigger "Hit": a quick
    # overshoot, a hold, then a fade that is over by the time the HUD clears them.
    hit_pop = {"type": "UIAnimation", "trigger": "Hit",
               "scale": [[0, 0.35], [0.08, 1.35], [0.2, 0.95], [0.28, 1]],
               "alpha": [[0, 1], [0.5, 1], [0.75, 0]]}
    info_pop = {"type": "UIAnimation", "trigger": "Hit",
                "scale": [[0, 0.2], [0.1, 1.4], [0.22, 0.95], [0.3, 1], [0.85, 1], [1, 1.2]],
                "alpha": [[0, 1], [0.8, 1], [1, 0]]}
    for side, x in (("Left", 0.3), ("Right", 0.7)):
        hit = text("Hit" + side, "", rect([x, 0.3], [x, 0.3], [0.5, 0.5], [0, 0], [320, 60]), 46,
                   (1, 0.85, 0.2, 1))
        info = text("Info" + side, "", rect([x, 0.4], [x, 0.4], [0.5, 0.5], [0, 0], [360, 60]), 40,
                    (1, 0.4, 0.3, 1))
        for node, pop in ((hit, hit_pop), (info, info_pop)):
            node["components"] += [{"type": "UIPanelGroup", "alpha": 0, "blocksInput": False}, copy.deepcopy(pop)]
        kids += [hit, info]
    kids.append(text("PowerUpText", "POWER UP!", rect([0.5, 0.22], [0.5, 0.22], [0.5, 0.5], [0, 0], [420, 70]),
                     52, (1, 0.7, 0.1, 1), active=False))
    kids.append({"name": "HandPointer", "components": [
        rect([1, 0.45], [1, 0.45], [1, 0.5], [-40, 0], [150, 64]),
        {"type": "UIImage", "color": [1, 0.62, 0.1, 1], "cornerRadius": 32},
        {"type": "UIPanelGroup", "alpha": 0, "blocksInput": False},
        {"type": "HandPointer", "speed": 0.8, "delayBeforeStart": 2.0,
         "alphaCurve": [[0, 0], [0.25, 1], [0.75, 1], [1, 0]]}],
        "children": [text("Label", "GO >", rect([0, 0], [1, 1], [0.5, 0.5], [0, 0], [0, 0]), 30,
                          (0.15, 0.08, 0.02, 1))]})
    kids.append({"name": "Vignette", "active": False, "components": [
        rect([0, 0], [1, 1], [0.5, 0.5], [0, 0], [0, 0]),
        {"type": "UIImage", "color": [1, 0.5, 0.1, 0.16]},
        {"type": "UIPanelGroup", "alpha": 0, "blocksInput": False}]})
    kids.append({"name": "LevelCompletePanel", "active": False, "components": [
        rect([0.5, 0.5], [0.5, 0.5], [0.5, 0.5], [0, 0], [620, 260]),
        {"type": "UIImage", "color": [0.05, 0.06, 0.1, 0.85], "cornerRadius": 24}],
        "children": [text("Title", "Level 1 complete", rect([0, 0], [1, 0], [0.5, 0], [0, 40], [0, 60]), 44)]})
    h["components"] += [
        {"type": "HUDScript",
         "_playerPortrait": "HUD/PlayerStatus/PortraitFrame/Portrait",
         "_playerNameText": "HUD/PlayerStatus/Name",
         "_playerHealthBar": "HUD/PlayerStatus/HealthBar",
         "_enemyStatusHolder": "HUD/EnemyStatus",
         "_enemyNameText": "HUD/EnemyStatus/Name",
         "_enemyHealthBar": "HUD/EnemyStatus/HealthBar",
         "_levelNameText": ["HUD/LevelCompletePanel/Title"],
         "_levelDiffucultyText": ["HUD/Difficulty"],
         "_diffucultyColors": [[0.55, 0.95, 0.55, 1], [0.95, 0.9, 0.4, 1], [1, 0.6, 0.25, 1], [1, 0.3, 0.3, 1]],
         "_levelProgressText": ["HUD/ProgressText"],
         "_levelBar": ["HUD/Progress/Fill"],
         "_collectedOrangeText": "HUD/Oranges/Count",
         "_colors": [[1, 0.85, 0.2, 1], [1, 0.45, 0.3, 1], [0.4, 0.9, 1, 1], [0.9, 0.5, 1, 1]],
         "_hitText": ["HUD/HitLeft", "HUD/HitRight"],
         "_InfoText": ["HUD/InfoLeft", "HUD/InfoRight"]},
        {"type": "PowerUpScript", "_powerUpInfoText": "HUD/PowerUpText", "_powerUpBar": "HUD/PlayerStatus/PowerBar",
         "_dropValue": 0.04},
        {"type": "ColorEffectScript", "_effectVignette": "HUD/Vignette"},
    ]
    return h


def camera_rig(demo):
    cam = copy.deepcopy(demo["Main Camera"])
    cam["position"] = [0, 0, 0]
    cam["rotation"] = [0, 0, 0]
    cam["components"].append({"type": "CamShake", "multiplier": 1.0, "randomize": True, "time": 0.5,
                              "camShakeX": [[0, 0], [0.1, 0.25], [0.2, -0.2], [0.35, 0.1], [0.5, 0]],
                              "camShakeY": [[0, 0], [0.08, 0.3], [0.18, -0.25], [0.3, 0.12], [0.5, 0]],
                              "camShakeZ": [[0, 0], [0.12, 0.12], [0.25, -0.1], [0.5, 0]]})
    return {"name": "CameraRig", "position": [13, 3, 0], "rotation": [6.3, -90, 0],
            "components": [{"type": "CamFollow", "snow": "CameraRig/Snow"},
                           {"type": "CamSlowMotionDelay", "slowMotionTimeScale": 0.2}],
            "children": [cam, snow()]}


def stage_looks():
    """One look per stage, applied by the stage index the player chose:
    0 a snowy night street, 1 the harbour at dusk, 2 a neon underpass."""
    lights = [
        {"name": "Moon", "rotation": [50, -120, 0],
         "components": [{"type": "Light", "lightType": "Directional", "color": [0.62, 0.72, 1.0, 1], "intensity": 0.7}]},
        {"name": "NeonLight", "rotation": [60, -70, 0],
         "components": [{"type": "Light", "lightType": "Directional", "color": [1.0, 0.45, 0.9, 1], "intensity": 0.85}]},
    ]
    records = [
        {"skyboxMaterial": "materials/stages/NightSky", "sunSource": "Moon", "ambientMode": "Flat",
         "ambientLight": [0.34, 0.38, 0.52, 1], "ambientIntensity": 1.0, "enableFog": True,
         "fogColor": [0.16, 0.19, 0.28, 1], "fogMode": "Linear", "fogStartDistance": 18, "fogEndDistance": 90},
        {"skyboxMaterial": "materials/demo/DuskSky", "sunSource": "Sun", "ambientMode": "Gradient",
         "ambientLight": [0.5, 0.55, 0.72, 1], "ambientIntensity": 1.0, "enableFog": True,
         "fogColor": [0.78, 0.6, 0.52, 1], "fogMode": "Linear", "fogStartDistance": 25, "fogEndDistance": 140},
        {"skyboxMaterial": "materials/stages/NeonSky", "sunSource": "NeonLight", "ambientMode": "Flat",
         "ambientLight": [0.42, 0.3, 0.52, 1], "ambientIntensity": 1.1, "enableFog": True,
         "fogColor": [0.3, 0.1, 0.34, 1], "fogMode": "ExponentialSquared", "fogDensity": 0.03},
    ]
    manager = {"name": "Lighting", "components": [{"type": "LightSettingsManager", "levelLightSettings": records}]}
    return lights + [manager]


def snow():
    # Falls around the camera on the first stage only (the camera switches it on).
    return {"name": "Snow", "active": False, "position": [0, 3, 9], "components": [
        {"type": "ParticleBurst", "count": 60, "speed": 0.6, "speedJitter": 0.3, "lifetime": 6, "lifetimeJitter": 2,
         "size": 0.06, "endSize": 0.05, "color": [1, 1, 1, 0.9], "endColor": [1, 1, 1, 0.2], "direction": [0, -1, 0],
         "spread": 40, "gravity": 0.15, "drag": 0.2, "playOnActivate": True, "loopInterval": 0.5}]}


def ground(length, center_z):
    # The physical street: one static box on the ground layer, its top at y = 0.
    return {"name": "Ground", "layer": "Environment", "position": [0, -0.5, center_z],
            "components": [{"type": "BoxCollider", "size": [16, 1, length]}]}


def manager(design=None):
    node = {"name": "GamePlay", "components": [
        {"type": "MakeNoise"}, {"type": "GiveMeTheMusic"},
        {"type": "GamePlayManager", "_playerPrefab": "Fighters/Rico"}]}
    if design:
        # A design standing in the scene is used instead of a level template.
        node["children"] = [{"name": "Design", "components": [dict(type="LevelDesignScript", **design)]}]
    return node


def breakables():
    # Boxes and barrels along the street, at the edges of the walkable band so
    # they are there to be smashed without walling the road off.
    spots = [("Props/Box", -2.1, 4.5), ("Props/Barrel", 1.1, 8.0), ("Props/Box", 1.1, 13.5),
             ("Props/Box", -2.1, 18.0), ("Props/Barrel", -2.1, 27.5), ("Props/Box", 1.1, 33.0),
             ("Props/Barrel", 1.1, 44.0), ("Props/Box", -2.1, 49.5)]
    kids = [{"template": path, "name": "%s%d" % (path.split("/")[-1], i + 1), "position": [x, 0, z]}
            for i, (path, x, z) in enumerate(spots)]
    return {"name": "Breakables", "children": kids}


def write(name, comment, objects):
    path = os.path.join(ROOT, "assets", "scenes", name + ".json")
    with open(path, "w") as f:
        json.dump({"comment": comment, "objects": objects}, f, indent=1)
        f.write("\n")


def main():
    demo = load_demo()
    scenery = []
    for i, dz in enumerate(STREET_OFFSETS):
        suffix = "" if i == 0 else str(i + 1)
        for part in ("Street", "Houses", "Harbour", "Props"):
            scenery.append(shifted(demo[part], dz, suffix))
    common = [copy.deepcopy(demo["Environment"]), copy.deepcopy(demo["Sun"]), camera_rig(demo)]
    level = common + stage_looks() + [ground(240, 60)] + scenery + [
        {"name": "PlayerSpawnPos", "position": [-0.5, 0, 0]}, breakables(),
        hud(demo), copy.deepcopy(demo["Joysticks"]),
        # Last: the level manager builds the level when it is created, so
        # everything it links to must exist and be set up by then.
        manager()]
    write("Level", "The gameplay scene: the street every level is fought on. Made by tools/make_scenes.py.", level)
    test = common + [ground(240, 0)] + [shifted(demo["Street"], 0, "")] + [
        {"name": "PlayerSpawnPos", "position": [0, 0, 0]},
        hud(demo),
        manager({"_level": 1, "_up": -3, "_down": 3, "_startPoint": -20,
                 "_waves": [{"_maxSpawnEnemyCount": 3, "_endPoint": 40}]})]
    write("TestStage", "Flat ground, the spawn point at the origin, one empty wave: for tests and scenarios. "
          "Made by tools/make_scenes.py.", test)


if __name__ == "__main__":
    main()
