#!/usr/bin/env python3
"""Builds the gameplay scenes from the street of the render demo.

    python3 tools/make_scenes.py

writes assets/scenes/Level.json (the gameplay scene every level plays in),
assets/scenes/TestStage.json (flat ground, the spawn point at the origin, one
empty wave: the stage that tests and scenarios use) and
assets/scenes/Training.json (the training room: the chosen fighter, a dummy
whose behaviour a switch on the HUD sets, no ending). The street is the demo's,
repeated along the stage so that the longest level has road under its feet,
with breakable boxes and barrels along it. Beside it stand the city's
districts (tools/districts.py), one shown per level: the demo's harbour road,
the market, downtown and the works. The light is the chosen stage's, one
record per stage (STAGE_LOOKS). The HUD is the demo's with the level's own
texts added and wired to the HUD components.
"""
import copy
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import districts  # noqa: E402
import generated  # noqa: E402
from ui_kit import (BUTTON_H, MUTED, ORANGE, PANEL, button, card, centred, dim, fader, fitted, move_list,  # noqa: E402
                    pulse, rect, text)

ROOT = os.path.join(os.path.dirname(__file__), "..")
DEMO = os.path.join(ROOT, "assets", "scenes", "RenderDemo.json")

# Pieces of the demo street are 90 long around z = 0; the longest level ends
# near z = 111 and the camera looks about 8 either side of the player.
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


def hud(demo):
    h = copy.deepcopy(demo["HUD"])
    # The title is the stage's own look, not a text: the demo's title goes, and
    # its pause button and panels give way to the level's own menus.
    h["children"] = [k for k in h["children"] if k["name"] not in ("Stage", "PauseButton", "PausePanel")]
    kids = h["children"]
    # The portrait is the chosen fighter's own picture: shown as drawn, not
    # tinted, and with no letter of one fighter's name over it.
    status = next(k for k in kids if k["name"] == "PlayerStatus")
    frame = next(k for k in status["children"] if k["name"] == "PortraitFrame")
    frame["children"] = [k for k in frame["children"] if k["name"] != "Initial"]
    for k in frame["children"]:
        if k["name"] == "Portrait":
            for c in k["components"]:
                if c["type"] == "UIImage":
                    c["color"] = [1, 1, 1, 1]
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
    # First child: later widgets draw on top, and the vignette tints the
    # street, not the HUD read over it.
    kids.insert(0, {"name": "Vignette", "active": False, "components": [
        rect([0, 0], [1, 1], [0.5, 0.5], [0, 0], [0, 0]),
        {"type": "UIImage", "color": [1, 0.5, 0.1, 0.16]},
        {"type": "UIPanelGroup", "alpha": 0, "blocksInput": False},
        # Its colours come from the colour effect: warm for power-up, cold for the boss arena.
        {"type": "ImageEffectt", "ColorTransition": [[0, 1, 0.5, 0.1, 0.16], [1, 1, 0.2, 0.1, 0.22]]}]})
    h["components"] += [
        {"type": "HUDScript",
         "_playerPortrait": "HUD/PlayerStatus/PortraitFrame/Portrait",
         "_playerNameText": "HUD/PlayerStatus/Name",
         "_playerHealthBar": "HUD/PlayerStatus/HealthBar",
         "_enemyStatusHolder": "HUD/EnemyStatus",
         "_enemyNameText": "HUD/EnemyStatus/Name",
         "_enemyHealthBar": "HUD/EnemyStatus/HealthBar",
         "_levelNameText": ["LevelCompleted/Card/Title"],
         "_levelDiffucultyText": ["HUD/Difficulty", "PauseMenu/Card/Difficulty", "LevelCompleted/Card/Difficulty"],
         "_diffucultyColors": [[0.55, 0.95, 0.55, 1], [0.95, 0.9, 0.4, 1], [1, 0.6, 0.25, 1], [1, 0.3, 0.3, 1]],
         "_levelProgressText": ["HUD/ProgressText"],
         "_levelBar": ["HUD/Progress/Fill"],
         "_collectedOrangeText": "HUD/Oranges/Count",
         "_colors": [[1, 0.85, 0.2, 1], [1, 0.45, 0.3, 1], [0.4, 0.9, 1, 1], [0.9, 0.5, 1, 1]],
         "_hitText": ["HUD/HitLeft", "HUD/HitRight"],
         "_InfoText": ["HUD/InfoLeft", "HUD/InfoRight"]},
        {"type": "PowerUpScript", "_powerUpInfoText": "HUD/PowerUpText", "_powerUpBar": "HUD/PlayerStatus/PowerBar",
         "_dropValue": 0.04},
        {"type": "ColorEffectScript", "_effectVignette": "HUD/Vignette",
         "_specialBoss": [[0, 0.55, 0.05, 0.35, 0.26], [1, 0.15, 0.05, 0.5, 0.3]],
         "_powerUp": [[0, 1, 0.62, 0.1, 0.2], [1, 1, 0.3, 0.02, 0.26]]},
    ]
    return h


# ---- the level's menus: pause, game over, level completed, the fader ----
# Centred on the reference screen so that they hold on every shape.


def hud_buttons():
    # Menu 4, shown with the HUD: the pause button under the player's thumb.
    return {"name": "HUDButtons", "components": [rect([0, 0], [1, 1], [0.5, 0.5], [0, 0], [0, 0])], "children": [
        {"name": "PauseButton", "components": [
            rect([1, 0], [1, 0], [1, 0], [-20, 104], [84, 84]),
            {"type": "UIImage", "color": [0, 0, 0, 0.5], "cornerRadius": 20},
            {"type": "UIButton", "action": "Pause"}],
         "children": [text("Label", "II", rect([0, 0], [1, 1], [0.5, 0.5], [0, 0], [0, 0]), 34)]}]}


def joysticks(demo):
    # The stick arrangements; the one switched on also puts the pause button
    # where the player's touch layout has it.
    j = copy.deepcopy(demo["Joysticks"])
    setup = next(c for c in j["components"] if c["type"] == "JoystickSetup")
    setup["_pauseButton"] = "HUDButtons/PauseButton"
    return j


def pause_menu():
    return dim("PauseMenu", [card([0, 0], [580, 560], [
        text("Title", "PAUSED", rect([0, 0], [1, 0], [0.5, 0], [0, 36], [0, 64]), 56),
        text("Difficulty", "Easy", rect([0, 0], [1, 0], [0.5, 0], [0, 104], [0, 32]), 26, (0.55, 0.95, 0.55, 1)),
        button("Resume", "RESUME", "Resume", [0, -40], [460, BUTTON_H], (0.95, 0.55, 0.1, 1), (0.12, 0.06, 0.0, 1), 36),
        button("Restart", "RESTART", "Restart", [-117, 74], [222, BUTTON_H]),
        button("Characters", "FIGHTERS", "CharacterMenu", [117, 74], [222, BUTTON_H]),
        button("Home", "HOME", "Home", [0, 188], [460, BUTTON_H])])])


def game_over():
    # The revive offer on the left; the rest on the right, centred on its own
    # when the offer is gone (the game-over script moves it).
    left = {"name": "LeftSide", "components": [centred([-190, 0], [800, 600])], "children": [
        {"name": "Card", "components": [rect([0, 0], [1, 1], [0.5, 0.5], [0, 0], [0, 0]),
                                        {"type": "UIImage", "color": list(PANEL), "cornerRadius": 28}]},
        text("Ask", "CONTINUE?", rect([0, 0], [1, 0], [0.5, 0], [0, 60], [0, 70]), 60, ORANGE),
        text("Hint", "Pay oranges and fight on where you fell", rect([0, 0], [1, 0], [0.5, 0], [0, 140], [0, 36]), 26,
             (0.8, 0.82, 0.9, 1)),
        button("ReviveButton", "", "ReviveForOrange", [0, 70], [520, 170], (0.95, 0.55, 0.1, 1), font=40,
               extra=[{"type": "UIPanelGroup", "alpha": 1}],
               children=[pulse("Glow", [24, 24], (1, 0.8, 0.3, 0.35)),
                         text("Offer", "Revive for\n0 Oranges", rect([0, 0], [1, 1], [0.5, 0.5], [0, 0], [0, 0]), 40,
                              (0.12, 0.06, 0.0, 1))])]}
    right = {"name": "RightSide", "components": [centred([0, 0], [380, 600])], "children": [
        {"name": "Card", "components": [rect([0, 0], [1, 1], [0.5, 0.5], [0, 0], [0, 0]),
                                        {"type": "UIImage", "color": list(PANEL), "cornerRadius": 28}]},
        text("Title", "K.O.", rect([0, 0], [1, 0], [0.5, 0], [0, 24], [0, 70]), 64, (1, 0.35, 0.3, 1)),
        fitted(text("Taunt", "", rect([0, 0], [1, 0], [0.5, 0], [0, 100], [-36, 60]), 24)),
        text("PercentLabel", "LEVEL DONE", rect([0, 0], [1, 0], [0.5, 0], [0, 168], [0, 28]), 20, (0.7, 0.72, 0.8, 1)),
        text("Percent", "% 0.0", rect([0, 0], [1, 0], [0.5, 0], [0, 196], [0, 44]), 38),
        text("OrangesLabel", "ORANGES   /   TOTAL", rect([0, 0], [1, 0], [0.5, 0], [0, 252], [0, 28]), 20,
             (0.7, 0.72, 0.8, 1)),
        text("Collected", "0", rect([0, 0], [0.5, 0], [0.5, 0], [0, 280], [0, 44]), 38, ORANGE),
        text("Total", "0", rect([0.5, 0], [1, 0], [0.5, 0], [0, 280], [0, 44]), 38),
        button("Restart", "RESTART", "Restart", [0, 64], [320, BUTTON_H - 10], (0.95, 0.55, 0.1, 1),
               (0.12, 0.06, 0.0, 1), 32),
        button("Characters", "FIGHTERS", "CharacterMenu", [-82, 160], [156, BUTTON_H - 10], font=26),
        button("Home", "HOME", "Home", [82, 160], [156, BUTTON_H - 10], font=26),
        button("Watch", "WATCH IT AGAIN", "WatchReplay", [0, 252], [320, BUTTON_H - 20], font=24)]}
    node = dim("GameOver", [left, right])
    node["components"].append({
        "type": "GameOverScript",
        "_getupMessageText": "GameOver/RightSide/Taunt",
        "_levelCompletedPercentText": "GameOver/RightSide/Percent",
        "_collectedOrangesText": "GameOver/RightSide/Collected",
        "_totalOrangesCountText": "GameOver/RightSide/Total",
        "_reviveForOrangeBtn": "GameOver/LeftSide/ReviveButton",
        "_reviveForOrangeCountText": "GameOver/LeftSide/ReviveButton/Offer",
        "_leftSide": "GameOver/LeftSide",
        "_rightSide": "GameOver/RightSide"})
    return node


def level_completed():
    def row(name, label, y, color=(1, 1, 1, 1)):
        return [text(name + "Label", label, rect([0, 0], [0.5, 0], [0, 0], [60, y], [0, 44]), 26, (0.7, 0.72, 0.8, 1),
                     "Left"),
                text(name, "0", rect([0.5, 0], [1, 0], [1, 0], [-60, y], [0, 44]), 36, color, "Right")]
    double = button("DoubleButton", "DOUBLE IT", "DoubleOrange", [150, 66], [300, BUTTON_H], (0.95, 0.55, 0.1, 1),
                    (0.12, 0.06, 0.0, 1), 30, extra=[{"type": "UIPanelGroup", "alpha": 1}],
                    children=[{"name": "Shine", "components": [
                                  rect([0, 0], [1, 0.5], [0.5, 0], [0, 6], [-16, -6]),
                                  {"type": "UIImage", "color": [1, 1, 1, 0.12], "cornerRadius": 14}]},
                              pulse("Glow", [20, 20], (1, 0.8, 0.3, 0.3)),
                              {"name": "Plus", "components": [
                                  rect([1, 0], [1, 0], [0.5, 0.5], [-16, 0], [110, 44]),
                                  {"type": "UIImage", "color": [0.2, 0.75, 0.3, 1], "cornerRadius": 22},
                                  {"type": "UIPanelGroup", "alpha": 1, "blocksInput": False}, {"type": "UIPulse"}],
                               "children": [text("Amount", "+0", rect([0, 0], [1, 1], [0.5, 0.5], [0, 0], [0, 0]), 26)]}])
    node = dim("LevelCompleted", [card([0, 0], [760, 620], [
        # The title on the left, the rank in the top right corner with a word
        # when it beats the best so far.
        fitted(text("Title", "Level 1 complete", rect([0, 0], [1, 0], [0, 0], [60, 30], [-260, 64]), 52, ORANGE,
                    "Left")),
        text("Difficulty", "Easy", rect([0, 0], [1, 0], [0, 0], [60, 96], [-260, 30]), 24, (0.55, 0.95, 0.55, 1),
             "Left"),
        text("RankLabel", "RANK", rect([1, 0], [1, 0], [1, 0], [-40, 16], [120, 24]), 20, MUTED),
        text("Rank", "", rect([1, 0], [1, 0], [1, 0], [-40, 34], [120, 80]), 76, ORANGE),
        text("NewBest", "NEW BEST", rect([1, 0], [1, 0], [1, 0], [-28, 112], [144, 24]), 20, (0.55, 0.95, 0.55, 1),
             active=False)]
        + row("Collected", "ORANGES", 150, ORANGE) + row("Bonus", "BONUS", 200) + row("Total", "TOTAL", 250) + [
        text("DoubleAsk", "Double the oranges\nof this level", rect([0, 0.5], [0, 0.5], [0, 0.5], [60, 66], [300, 70]),
             24, (0.8, 0.82, 0.9, 1), "Left"),
        double,
        button("Restart", "AGAIN", "Restart", [-270, 214], [150, BUTTON_H - 10], font=28),
        button("Watch", "WATCH", "WatchReplay", [-110, 214], [150, BUTTON_H - 10], font=28),
        button("Characters", "FIGHTERS", "CharacterMenu", [50, 214], [150, BUTTON_H - 10], font=26),
        button("NextLevel", "NEXT  >", "NextLevel", [245, 214], [190, BUTTON_H - 10], (0.2, 0.72, 0.35, 1),
               font=32),
        fitted(text("CommingSoon", "MORE LEVELS COMING SOON",
                    rect([0.5, 0.5], [0.5, 0.5], [0.5, 0.5], [245, 214], [190, 60]), 20, ORANGE, active=False))])])
    node["components"].append({
        "type": "LevelCompletedScript",
        "_collectedOrangesText": "LevelCompleted/Card/Collected",
        "_videoBonusOrangesText": "LevelCompleted/Card/Bonus",
        "_totalOrangesCountText": "LevelCompleted/Card/Total",
        "_doubleYourOrangeText": "LevelCompleted/Card/DoubleButton/Plus/Amount",
        "CommingSoonText": "LevelCompleted/Card/CommingSoon",
        "NextLevelBtn": "LevelCompleted/Card/NextLevel",
        "_doubleOrangeBtn": "LevelCompleted/Card/DoubleButton",
        "_rankText": "LevelCompleted/Card/Rank",
        "_newBestRank": "LevelCompleted/Card/NewBest"})
    return node


def menus():
    # Drawn in this order, the fader last so that it covers everything.
    menu = {"name": "GamePlayMenu", "components": [
        {"type": "GamePlayMenu", "_uIfader": "Fader",
         "_menus": ["HUD", "PauseMenu", "GameOver", "LevelCompleted", "HUDButtons"],
         "_watchReplayButtons": ["GameOver/RightSide/Watch", "LevelCompleted/Card/Watch"]},
        {"type": "UINavigation"}]}
    return [hud_buttons(), pause_menu(), game_over(), level_completed(), fader(), menu]


# ---- the training room: the chosen fighter and a dummy, no waves, no ending ----

DUMMY_MODES = [("Stand", "STAND"), ("Guard", "GUARD"), ("Attack", "ATTACK")]


def training_hud(demo):
    """The level's HUD without what a level counts (difficulty, progress,
    oranges, the way on), and with the move just performed and its damage."""
    h = hud(demo)
    gone = {"Difficulty", "ProgressText", "Progress", "Oranges", "HandPointer"}
    h["children"] = [k for k in h["children"] if k["name"] not in gone]
    script = next(c for c in h["components"] if c["type"] == "HUDScript")
    script.update({"_levelNameText": [], "_levelDiffucultyText": [], "_levelProgressText": [], "_levelBar": []})
    del script["_collectedOrangeText"]
    h["children"] += [
        fitted(text("Move", "", rect([0.5, 0], [0.5, 0], [0.5, 0], [0, 136], [900, 50]), 36)),
        text("Total", "TOTAL 0.0", rect([0.5, 0], [0.5, 0], [0.5, 0], [0, 188], [400, 30]), 22, ORANGE)]
    return h


def training_buttons():
    # Shown with the HUD: the dummy's switch at the top, the move list and the pause under the thumb.
    width, gap = 120, 8
    row = len(DUMMY_MODES) * width + (len(DUMMY_MODES) - 1) * gap
    modes = [button(name, label, "DummyMode", None, None, font=24, argument=name,
                    r=rect([0, 0], [0, 0], [0, 0], [i * (width + gap), 0], [width, 88]))
             for i, (name, label) in enumerate(DUMMY_MODES)]
    return {"name": "HUDButtons", "components": [rect([0, 0], [1, 1], [0.5, 0.5], [0, 0], [0, 0])], "children": [
        text("DummyLabel", "DUMMY", rect([0.5, 0], [0.5, 0], [0.5, 0], [0, 4], [200, 22]), 16, MUTED),
        {"name": "DummyModes", "components": [rect([0.5, 0], [0.5, 0], [0.5, 0], [0, 28], [row, 88])],
         "children": modes},
        button("MovesButton", "MOVES", "Moves", None, None, font=24, color=(0, 0, 0, 0.5),
               r=rect([1, 0], [1, 0], [1, 0], [-120, 104], [150, 88])),
        {"name": "PauseButton", "components": [
            rect([1, 0], [1, 0], [1, 0], [-20, 104], [88, 88]),
            {"type": "UIImage", "color": [0, 0, 0, 0.5], "cornerRadius": 20},
            {"type": "UIButton", "action": "Pause"}],
         "children": [text("Label", "II", rect([0, 0], [1, 1], [0.5, 0.5], [0, 0], [0, 0]), 34)]}]}


def training_pause():
    return dim("PauseMenu", [card([0, 0], [580, 560], [
        text("Title", "TRAINING", rect([0, 0], [1, 0], [0.5, 0], [0, 36], [0, 64]), 56),
        button("Resume", "RESUME", "Resume", [0, -80], [460, BUTTON_H], (0.95, 0.55, 0.1, 1), (0.12, 0.06, 0.0, 1), 36),
        button("Moves", "MOVES", "Moves", [0, 34], [460, BUTTON_H]),
        button("Characters", "FIGHTERS", "CharacterMenu", [-117, 148], [222, BUTTON_H]),
        button("Home", "HOME", "Home", [117, 148], [222, BUTTON_H])])])


def training_menus():
    # No end panels: the room neither ends nor pays. The move list is menu 5.
    menu = {"name": "GamePlayMenu", "components": [
        {"type": "GamePlayMenu", "_uIfader": "Fader",
         "_menus": ["HUD", "PauseMenu", None, None, "HUDButtons", "MoveList"]},
        {"type": "UINavigation"}]}
    return [training_buttons(), training_pause(), move_list("MoveList", "Resume", False), fader(), menu]


def training_room():
    node = manager({"_level": 1, "_up": -3, "_down": 2, "_startPoint": -6,
                    "_waves": [{"_maxSpawnEnemyCount": 1, "_endPoint": 6}]})
    node["components"].append({
        "type": "TrainingRoom", "_dummyPrefab": "Enemies/Thug", "_moveText": "HUD/Move", "_totalText": "HUD/Total",
        "_modeButtons": ["HUDButtons/DummyModes/%s" % name for name, _ in DUMMY_MODES], "_moveList": "MoveList"})
    return node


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


# The sky of each stage that has its own: top, horizon and ground colours.
STAGE_SKIES = {
    "NightSky": ("A snowy night street.", (0.02, 0.03, 0.08), (0.16, 0.2, 0.32), (0.08, 0.09, 0.14)),
    "NeonSky": ("The neon underpass, a violet haze.", (0.06, 0.02, 0.12), (0.42, 0.12, 0.46), (0.1, 0.04, 0.16)),
    "RainSky": ("Rain clouds.", (0.2, 0.24, 0.3), (0.46, 0.52, 0.58), (0.22, 0.24, 0.28)),
    "SunsetSky": ("Sunset.", (0.45, 0.18, 0.3), (1.0, 0.55, 0.25), (0.35, 0.16, 0.14)),
    "ArenaSky": ("The red arena, where the bosses wait.", (0.1, 0.01, 0.03), (0.5, 0.06, 0.08), (0.12, 0.02, 0.04)),
    "MorningSky": ("Early morning, pale and clear.", (0.38, 0.56, 0.82), (0.98, 0.84, 0.66), (0.42, 0.38, 0.34)),
    "NoonSky": ("Midday, high and blue.", (0.22, 0.45, 0.85), (0.7, 0.82, 0.95), (0.4, 0.42, 0.44)),
    "SmogSky": ("A smoky afternoon over the works.", (0.4, 0.36, 0.3), (0.78, 0.62, 0.4), (0.3, 0.27, 0.24)),
    "CityNightSky": ("A city night, the clouds lit from below.", (0.03, 0.04, 0.1), (0.3, 0.22, 0.3),
                     (0.08, 0.08, 0.12)),
}


def stage_skies(out):
    for name, (comment, top, horizon, bottom) in STAGE_SKIES.items():
        out.json("materials/stages/" + name, {"comment": comment, "skyTop": list(top) + [1],
                                              "skyHorizon": list(horizon) + [1], "skyBottom": list(bottom) + [1]},
                 indent=None)


# The suns the looks choose from: rotation, colour, intensity. Only the chosen one lights the street.
SUNS = {
    "Moon": ([50, -120, 0], [0.62, 0.72, 1.0, 1], 0.7),
    "NeonLight": ([60, -70, 0], [1.0, 0.45, 0.9, 1], 0.85),
    "Overcast": ([62, -100, 0], [0.78, 0.84, 0.95, 1], 0.6),
    "LowSun": ([14, -70, 0], [1.0, 0.62, 0.36, 1], 1.15),
    "ArenaLight": ([66, -95, 0], [1.0, 0.36, 0.3, 1], 0.9),
    "MorningSun": ([22, -60, 0], [1.0, 0.88, 0.7, 1], 1.0),
    "NoonSun": ([72, -100, 0], [1.0, 0.97, 0.9, 1], 1.1),
    "SmogSun": ([38, -80, 0], [1.0, 0.78, 0.5, 1], 0.8),
}


def look(sky, sun, ambient, fog, mode="Linear", fog_range=(18, 90), density=0.03, gradient=False, intensity=1.0):
    r = {"skyboxMaterial": sky, "sunSource": sun, "ambientMode": "Gradient" if gradient else "Flat",
         "ambientLight": list(ambient) + [1], "ambientIntensity": intensity, "enableFog": True,
         "fogColor": list(fog) + [1], "fogMode": mode}
    if mode == "Linear":
        r["fogStartDistance"], r["fogEndDistance"] = fog_range
    else:
        r["fogDensity"] = density
    return r


S = "materials/stages/"
# The six looks of the harbour road, and each later district at its own hours.
LOOKS = {
    "snow night": look(S + "NightSky", "Moon", (0.34, 0.38, 0.52), (0.16, 0.19, 0.28)),
    "harbour dusk": look("materials/demo/DuskSky", "Sun", (0.5, 0.55, 0.72), (0.78, 0.6, 0.52), fog_range=(25, 140),
                         gradient=True),
    "neon": look(S + "NeonSky", "NeonLight", (0.42, 0.3, 0.52), (0.3, 0.1, 0.34), "ExponentialSquared",
                 intensity=1.1),
    "rain": look(S + "RainSky", "Overcast", (0.46, 0.5, 0.56), (0.42, 0.46, 0.52), fog_range=(12, 70)),
    "sunset": look(S + "SunsetSky", "LowSun", (0.55, 0.42, 0.45), (0.85, 0.5, 0.35), fog_range=(30, 150)),
    "arena": look(S + "ArenaSky", "ArenaLight", (0.42, 0.26, 0.3), (0.25, 0.04, 0.06), "Exponential", density=0.025),
    "morning": look(S + "MorningSky", "MorningSun", (0.55, 0.56, 0.62), (0.86, 0.78, 0.7), fog_range=(30, 160)),
    "noon": look(S + "NoonSky", "NoonSun", (0.6, 0.62, 0.66), (0.7, 0.8, 0.92), fog_range=(40, 200)),
    "afternoon": look("materials/demo/DuskSky", "LowSun", (0.56, 0.5, 0.52), (0.9, 0.66, 0.5), fog_range=(30, 150),
                      gradient=True),
    "city night": look(S + "CityNightSky", "Moon", (0.38, 0.36, 0.5), (0.2, 0.16, 0.24), fog_range=(20, 110)),
    "smog": look(S + "SmogSky", "SmogSun", (0.52, 0.48, 0.42), (0.62, 0.52, 0.38), fog_range=(10, 80)),
    "sodium night": look(S + "CityNightSky", "SmogSun", (0.36, 0.3, 0.28), (0.3, 0.2, 0.14), fog_range=(14, 90),
                         intensity=0.9),
}
# Stage i plays level i + 1 in look STAGE_LOOKS[i]: six stages for each district
# in its own order of hours, the arena closing each one.
STAGE_LOOKS = ["snow night", "harbour dusk", "neon", "rain", "sunset", "arena",
               "morning", "noon", "afternoon", "rain", "sunset", "arena",
               "noon", "afternoon", "rain", "neon", "city night", "arena",
               "smog", "afternoon", "rain", "sunset", "sodium night", "arena"]


def stage_looks():
    """The suns, and the light manager with one record per stage, applied by the
    stage index the player chose."""
    lights = [{"name": name, "rotation": rotation,
               "components": [{"type": "Light", "lightType": "Directional", "color": color, "intensity": intensity}]}
              for name, (rotation, color, intensity) in SUNS.items()]
    records = [copy.deepcopy(LOOKS[name]) for name in STAGE_LOOKS]
    manager = {"name": "Lighting", "components": [{"type": "LightSettingsManager", "levelLightSettings": records}]}
    return lights + [manager]


def dressing(out, demo):
    """The districts along the street (see tools/districts.py): each a template of
    its own, of which the level scene builds only the one its level is fought in."""
    harbour = []
    for i, dz in enumerate(STREET_OFFSETS):
        suffix = "" if i == 0 else str(i + 1)
        for part in ("Houses", "Harbour", "Props"):
            harbour.append(shifted(demo[part], dz, suffix))
    for first, name in districts.DISTRICTS:
        out.json("Dressing/" + name, {"comment": "The %s district's buildings, signs and props, from level %d. "
                                                 "Made by tools/make_scenes.py." % (name, first),
                                      "name": name,
                                      "children": harbour if name == "Harbour" else districts.BUILDERS[name]()})
    table = [{"_template": "Dressing/" + name, "_fromLevel": first} for first, name in districts.DISTRICTS]
    return {"name": "Dressing", "components": [{"type": "StreetDressing", "_districts": table}]}


def snow():
    # Falls across the street on the first stage only (the camera switches it
    # on). It rides the camera rig so that it keeps falling wherever the
    # player goes, but each flake is born in the world and stays there: the
    # box spans the whole view, from in front of the camera to the far
    # pavement, and the flow is steady instead of bursts that restart.
    return {"name": "Snow", "active": False, "position": [0, 2.2, 12], "components": [
        {"type": "ParticleBurst", "count": 480, "rate": 70, "emitBox": [30, 7.5, 14], "speed": 0.9,
         "speedJitter": 0.3, "lifetime": 8, "lifetimeJitter": 0.3, "size": 0.07, "endSize": 0.06,
         "color": [1, 1, 1, 0.9], "endColor": [1, 1, 1, 0.1], "direction": [0, -1, 0], "spread": 12,
         "playOnActivate": True}]}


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


def write(out, name, comment, objects):
    out.json("scenes/" + name, {"comment": comment, "objects": objects})


def main():
    out = generated.Outputs("make_scenes")
    stage_skies(out)
    demo = load_demo()
    streets = [shifted(demo["Street"], dz, "" if i == 0 else str(i + 1)) for i, dz in enumerate(STREET_OFFSETS)]
    common = [copy.deepcopy(demo["Environment"]), copy.deepcopy(demo["Sun"]), camera_rig(demo)]
    level = common + stage_looks() + [ground(240, 60)] + streets + [dressing(out, demo),
        {"name": "PlayerSpawnPos", "position": [-0.5, 0, 0]}, breakables(),
        hud(demo)] + menus() + [joysticks(demo),
        # Last: the level manager builds the level when it is created, so
        # everything it links to must exist and be set up by then.
        manager()]
    write(out, "Level", "The gameplay scene: the street every level is fought on. Made by tools/make_scenes.py.", level)
    test = common + [ground(240, 0)] + [shifted(demo["Street"], 0, "")] + [
        {"name": "PlayerSpawnPos", "position": [0, 0, 0]},
        hud(demo)] + menus() + [
        manager({"_level": 1, "_up": -3, "_down": 3, "_startPoint": -20,
                 "_waves": [{"_maxSpawnEnemyCount": 3, "_endPoint": 40}]})]
    write(out, "TestStage", "Flat ground, the spawn point at the origin, one empty wave: for tests and scenarios. "
          "Made by tools/make_scenes.py.", test)
    harbour = [shifted(demo[part], 0, "") for part in ("Houses", "Harbour", "Props")]
    training = common + [ground(60, 0), shifted(demo["Street"], 0, "")] + harbour + [
        {"name": "PlayerSpawnPos", "position": [-0.5, 0, -1.5]},
        training_hud(demo)] + training_menus() + [copy.deepcopy(demo["Joysticks"]),
        # Last, as in the level scene: the manager builds the player, then the room its dummy.
        training_room()]
    write(out, "Training", "The training room: the fighter chosen in the character menu and a dummy that never "
          "dies, on the harbour road; nothing is won or saved. Made by tools/make_scenes.py.", training)
    for path in out.finish():
        print("removed " + path)


if __name__ == "__main__":
    main()
