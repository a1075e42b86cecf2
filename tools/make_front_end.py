#!/usr/bin/env python3
"""Builds the front end: the splash, the home screen and the character menu.

    python3 tools/make_front_end.py

writes assets/scenes/Splash.json (the first scene: the title, then the home
screen after three seconds or a tap), assets/scenes/preMenu.json (the home
screen: play, free oranges, settings, quit), assets/scenes/Menu.json (the
character menu with its upgrades, difficulty and level choice, and the stage
panel) and assets/FrontEnd/ComingSoon.json (the menu's last, coming-soon
slot). Every screen is laid out on the reference screen with ui_kit and
works by touch, mouse, keys and gamepad: the engine's navigation moves a
focus over the buttons a finger could reach, and the back key presses the
topmost button marked `back`.
"""
import copy
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import generated  # noqa: E402
from fighters.portraits import portrait_path  # noqa: E402
from ui_kit import (BUTTON, BUTTON_H, GREEN, INK, MUTED, ORANGE, PANEL, button, card, centred, dim, fader,  # noqa: E402
                    fill, fitted, image, move_list, orange_count, pulse, rect, text)

ROOT = os.path.join(os.path.dirname(__file__), "..")
ASSETS = os.path.join(ROOT, "assets")
DEMO = os.path.join(ASSETS, "scenes", "RenderDemo.json")

# The fighters of the character menu, in order of their ids; the menu takes its last
# slot for the fighter still to come, so that slot stays at the end.
ROSTER = ["Fighters/Rico", "Fighters/Vera", "Fighters/Bruno", "Fighters/Jax", "FrontEnd/ComingSoon"]
# Each fighter's tile below the stand: its initial on the colour of its top, so the
# row of tiles reads like the figures themselves.
SLOT_COLOURS = {"Fighters/Rico": (0.16, 0.36, 0.8, 1), "Fighters/Vera": (0.56, 0.2, 0.78, 1),
                "Fighters/Bruno": (0.33, 0.38, 0.16, 1), "Fighters/Jax": (0.85, 0.68, 0.05, 1)}
COMING_SOON_ID = 99

# The stages of the stage panel: stage i plays level i + 1 in the look the
# level scene keeps for it (tools/make_scenes.py, STAGE_LOOKS). A row of the
# panel is a district of the city, six stages each, the arena last. The name
# is also its lock key's prefix; the sky, horizon and light colours draw its tile.
# A stage's price is half of what its level's enemies carry on Normal, rounded to 5
# (tools/economy.py): a win of the level before it always pays for it, and all 24
# together cost about a third of what one pass through the city earns.
STAGES = [
    ("SnowStreet", "SNOW STREET", 0, (0.16, 0.2, 0.32), (0.02, 0.03, 0.08), (0.86, 0.9, 1.0)),
    ("Harbour", "HARBOUR", 15, (0.95, 0.6, 0.42), (0.2, 0.3, 0.6), (1.0, 0.85, 0.55)),
    ("NeonUnderpass", "NEON UNDERPASS", 15, (0.42, 0.12, 0.46), (0.06, 0.02, 0.12), (1.0, 0.3, 0.9)),
    ("RainyDocks", "RAINY DOCKS", 15, (0.46, 0.52, 0.58), (0.2, 0.24, 0.3), (0.75, 0.85, 0.95)),
    ("SunsetAvenue", "SUNSET AVENUE", 20, (1.0, 0.55, 0.25), (0.45, 0.18, 0.3), (1.0, 0.9, 0.45)),
    ("RedArena", "RED ARENA", 20, (0.5, 0.06, 0.08), (0.1, 0.01, 0.03), (1.0, 0.25, 0.2)),
    ("MarketDawn", "MARKET DAWN", 20, (0.98, 0.84, 0.66), (0.38, 0.56, 0.82), (1.0, 0.88, 0.7)),
    ("SpiceLane", "SPICE LANE", 20, (0.7, 0.82, 0.95), (0.22, 0.45, 0.85), (1.0, 0.97, 0.9)),
    ("AwningRow", "AWNING ROW", 20, (0.98, 0.7, 0.5), (0.16, 0.26, 0.55), (1.0, 0.62, 0.36)),
    ("WetMarket", "WET MARKET", 20, (0.46, 0.52, 0.58), (0.2, 0.24, 0.3), (0.78, 0.84, 0.95)),
    ("LanternAlley", "LANTERN ALLEY", 20, (1.0, 0.55, 0.25), (0.45, 0.18, 0.3), (1.0, 0.8, 0.4)),
    ("MarketArena", "MARKET ARENA", 25, (0.5, 0.06, 0.08), (0.1, 0.01, 0.03), (1.0, 0.36, 0.3)),
    ("GlassTowers", "GLASS TOWERS", 25, (0.7, 0.82, 0.95), (0.22, 0.45, 0.85), (0.9, 0.95, 1.0)),
    ("BillboardRow", "BILLBOARD ROW", 25, (0.98, 0.7, 0.5), (0.16, 0.26, 0.55), (1.0, 0.4, 0.6)),
    ("RainPlaza", "RAIN PLAZA", 25, (0.46, 0.52, 0.58), (0.2, 0.24, 0.3), (0.6, 0.8, 1.0)),
    ("NeonMile", "NEON MILE", 25, (0.42, 0.12, 0.46), (0.06, 0.02, 0.12), (0.3, 0.9, 1.0)),
    ("MidnightAve", "MIDNIGHT AVE", 25, (0.3, 0.22, 0.3), (0.03, 0.04, 0.1), (0.62, 0.72, 1.0)),
    ("TowerArena", "TOWER ARENA", 30, (0.5, 0.06, 0.08), (0.1, 0.01, 0.03), (1.0, 0.5, 0.2)),
    ("TheWorks", "THE WORKS", 30, (0.78, 0.62, 0.4), (0.4, 0.36, 0.3), (1.0, 0.78, 0.5)),
    ("ChimneyRow", "CHIMNEY ROW", 30, (0.98, 0.7, 0.5), (0.16, 0.26, 0.55), (1.0, 0.62, 0.36)),
    ("RailYard", "RAIL YARD", 30, (0.46, 0.52, 0.58), (0.2, 0.24, 0.3), (0.75, 0.85, 0.95)),
    ("Foundry", "FOUNDRY", 30, (1.0, 0.55, 0.25), (0.45, 0.18, 0.3), (1.0, 0.5, 0.2)),
    ("NightShift", "NIGHT SHIFT", 30, (0.3, 0.22, 0.3), (0.03, 0.04, 0.1), (1.0, 0.7, 0.35)),
    ("FinalArena", "FINAL ARENA", 30, (0.5, 0.06, 0.08), (0.1, 0.01, 0.03), (1.0, 0.2, 0.15)),
]
# The panel's grid: a row per district.
STAGE_COLUMNS = 6
STAGE_TILE = (172, 92)
STAGE_PITCH = (180, 98)

DIFFICULTY_COLORS = [[0.55, 0.95, 0.55, 1], [0.95, 0.9, 0.4, 1], [1, 0.6, 0.25, 1], [1, 0.3, 0.3, 1]]
# The joystick layouts, by the saved index the level's joystick set-up uses.
JOYSTICK_LABELS = ["FIXED STICK", "STICK FOLLOWS THUMB"]


def load_demo():
    with open(DEMO) as f:
        return {o["name"]: o for o in json.load(f)["objects"]}



def scene(out, name, comment, objects):
    out.json("scenes/" + name, {"comment": comment, "objects": objects})


def navigation():
    return {"name": "Navigation", "components": [{"type": "UINavigation"}]}


def arrow(name, label, action, argument, offset, size=(96, BUTTON_H), r=None):
    return button(name, label, action, offset, list(size), font=44, argument=argument, r=r)


def fruit(name, r):
    return image(name, r, ORANGE, 200, children=[
        image("Leaf", rect([0.5, 0], [0.5, 0], [0, 0.5], [0, 2], [14, 8]), (0.25, 0.7, 0.25, 1), 4)])


def inert(template, name, position=(0, 0, 0), rotation=(0, 0, 0)):
    """A fighter standing for show: it breathes, it does not fight or fall."""
    return {"template": template, "name": name, "position": list(position), "rotation": list(rotation),
            "fields": {"CharacterControl._dontRun": True, "Rigidbody.isKinematic": True}}


# ---- the splash ----

def splash(out):
    backdrop = image("Backdrop", fill(), (0.07, 0.05, 0.11, 1))
    glow = image("Glow", centred([0, -70], [460, 460]), (1, 0.5, 0.1, 0.08), 230)
    logo = {"name": "Logo", "components": [centred([0, -70], [900, 300])], "children": [
        fruit("Fruit", rect([0.5, 0], [0.5, 0], [0.5, 1], [0, -6], [72, 72])),
        text("Pulp", "PULP", rect([0, 0], [1, 0], [0.5, 0], [0, 0], [0, 150]), 150, ORANGE),
        text("Street", "STREET", rect([0, 0], [1, 0], [0.5, 0], [0, 150], [0, 110]), 104)]}
    tagline = text("Tagline", "Fight the city. Keep the oranges.", centred([0, 150], [900, 40]), 28, MUTED)
    hint = {"name": "Hint", "components": [
        rect([0.5, 1], [0.5, 1], [0.5, 1], [0, -48], [600, 44]),
        {"type": "UIPanelGroup", "alpha": 1, "blocksInput": False}, {"type": "UIPulse", "rate": 0.8, "minAlpha": 0.3}],
        "children": [text("Label", "TAP OR PRESS ANY KEY", fill(), 26, (1, 1, 1, 1))]}
    # The whole screen is one button: a tap anywhere goes on at once.
    skip = {"name": "Skip", "components": [fill(), {"type": "UIButton", "action": "SkipSplash"}]}
    camera = {"name": "Main Camera", "components": [{"type": "Camera", "main": True}]}
    environment = {"name": "Environment", "components": [
        {"type": "RenderEnvironment", "backgroundColor": [0.07, 0.05, 0.11, 1]}]}
    starter = {"name": "Splash", "components": [{"type": "SplashScene", "levelName": "preMenu"}]}
    scene(out, "Splash", "The first scene: the title while the settings are made, then the home screen. "
          "Made by tools/make_front_end.py.",
          [environment, camera, {"name": "Title", "components": [fill()],
                                 "children": [backdrop, glow, logo, tagline, hint, skip]}, starter])


# ---- the home screen ----

def toggle_row(name, label, action, switch, y, panel="Settings", fields=None, x=0, label_rect=None):
    """A setting with an OFF and an ON button (the OFF one centred `x` from the card's
    centre); the lit one is the stored value. The switch component reads and writes
    the setting and lights its half. The label sits left of the row unless placed."""
    def choice(key, word, value, at):
        lit = image("Selected", fill(), ORANGE, 20)
        lit["active"] = False
        node = button(key, "", action, [at, y], [170, BUTTON_H], argument=value, children=[lit])
        node["children"].append(text("Label", word, fill(), 30, (1, 1, 1, 1)))
        return node
    if label_rect is None:
        label_rect = rect([0.5, 0.5], [0.5, 0.5], [0, 0.5], [-390, y], [260, 44])
    return [fitted(text(name + "Label", label, label_rect, 30, MUTED, "Left")),
            {"name": name, "components": [
                centred([0, 0], [0, 0]),
                dict({"type": switch, "selectedBTN": ["%s/Card/%s/Off/Selected" % (panel, name),
                                                      "%s/Card/%s/On/Selected" % (panel, name)]}, **(fields or {}))],
             "children": [choice("Off", "OFF", 0, x), choice("On", "ON", 1, x + 190)]}]


# The settings' own panels, each opened by a button along the card's foot, in this order.
SETTINGS_SUBPANELS = [("Access", "ACCESSIBILITY", "ShowAccessMenu"), ("Controls", "CONTROLS", "ShowControlsMenu"),
                      ("TouchLayout", "TOUCH LAYOUT", "ShowTouchLayout")]


def settings_panel():
    rows = toggle_row("Music", "MUSIC", "MusicOnOffNow", "MusicOnOff", -160) + \
        toggle_row("Sound", "SOUND", "SoundOnOffNow", "SoundOnOff", -55) + \
        toggle_row("Vibration", "VIBRATION", "HapticOnOffNow", "HapticOnOff", 50)
    joystick = button("Joystick", JOYSTICK_LABELS[0], "DynmJoyOnOff", [95, 155], [360, BUTTON_H], font=26)
    joystick["components"].append({"type": "DynmJoyOnOff", "texts": JOYSTICK_LABELS})
    subpanels = [button(name, label, action, [-280 + 280 * i, 262], [260, BUTTON_H], font=24)
                 for i, (name, label, action) in enumerate(SETTINGS_SUBPANELS)]
    kids = rows + [
        text("JoystickLabel", "JOYSTICK", rect([0.5, 0.5], [0.5, 0.5], [0, 0.5], [-390, 155], [260, 44]), 30, MUTED,
             "Left"),
        joystick,
        text("Title", "SETTINGS", rect([0, 0], [1, 0], [0.5, 0], [0, 28], [-360, 64]), 52)] + subpanels + [
        button("Done", "DONE", "HideSettingMenu", [340, -282], [140, BUTTON_H], ORANGE, INK, 30, back=True)]
    return dim("Settings", [card([0, 0], [860, 660], kids)])


# Each option changes a look or a feel, never a rule of play; the keys are the plain store's.
# Name, label and plain store key (what one never saved reads is the game's Config::OptionOnByDefault).
ACCESS_OPTIONS = [("Shake", "SCREEN SHAKE", "Shake"), ("Flashes", "FLASHES", "Flashes"),
                  ("SlowMotion", "SLOW MOTION", "SlowMotion"), ("HoldRepeat", "HOLD TO REPEAT", "HoldRepeat"),
                  ("LargeText", "LARGE TEXT", "LargeText"), ("Outline", "OUTLINE MY FIGHTER", "Outline")]


def access_panel():
    """Two columns of options, each its label over its OFF and ON buttons, down then across."""
    rows = []
    per_column = (len(ACCESS_OPTIONS) + 1) // 2
    for i, (name, label, key) in enumerate(ACCESS_OPTIONS):
        action = "Access" + name
        left = -390 + 420 * (i // per_column)
        y = -185 + 165 * (i % per_column)
        rows += toggle_row(name, label, action + "Now", "OptionSwitch", y + 62, panel="AccessPanel",
                           fields={"_key": key, "_action": action}, x=left + 85,
                           label_rect=rect([0.5, 0.5], [0.5, 0.5], [0, 0.5], [left, y], [360, 44]))
    kids = rows + [
        text("Title", "ACCESSIBILITY", rect([0, 0], [1, 0], [0.5, 0], [0, 28], [-360, 64]), 52),
        button("Done", "DONE", "HideAccessMenu", [340, -272], [140, BUTTON_H], ORANGE, INK, 30, back=True)]
    return dim("AccessPanel", [card([0, 0], [860, 640], kids)])


# The actions a player can rebind, as the game names them (platform/core/Bindings.h), in the
# order of the panel: down the left column, then the right one, RESET last.
CONTROL_ACTIONS = [("Punch", "PUNCH"), ("Kick", "KICK"), ("Grab", "GRAB"), ("Guard", "GUARD"),
                   ("Jump", "JUMP"), ("PowerUp", "POWER-UP"), ("Pause", "PAUSE")]
CONTROL_ROWS = 4
CONTROL_ROW = (580, 90)
CONTROL_COLUMNS_X = (-300, 300)
CONTROL_ROWS_Y = -172
CONTROL_PITCH = 98


def controls_panel():
    """A row per action (its name, its key, its pad button): choose one, then
    press the new key or button. The texts come from the game's bindings."""
    def place(i):
        return [CONTROL_COLUMNS_X[i // CONTROL_ROWS], CONTROL_ROWS_Y + CONTROL_PITCH * (i % CONTROL_ROWS)]

    def cell(name, content, x, width, color=(1, 1, 1, 1), align="Center", size=28):
        return fitted(text(name, content, rect([0.5, 0.5], [0.5, 0.5], [0.5, 0.5], [x, 0], [width, 44]), size, color,
                           align))
    rows = []
    for i, (name, label) in enumerate(CONTROL_ACTIONS):
        rows.append(button(name, "", "Rebind", place(i), list(CONTROL_ROW), argument=name, children=[
            cell("Name", label, -150, 250, MUTED, "Left"), cell("Key", "", 65, 180), cell("Pad", "", 220, 120)]))
    heads = []
    for x in CONTROL_COLUMNS_X:
        heads += [cell("KeyHead%d" % x, "KEY", x + 65, 180, MUTED, size=22),
                  cell("PadHead%d" % x, "PAD", x + 220, 120, MUTED, size=22)]
    for h in heads:
        h["components"][0]["offset"][1] = CONTROL_ROWS_Y - 66
    reset = button("Reset", "RESET", "ResetControls", place(len(CONTROL_ACTIONS)), list(CONTROL_ROW), font=28)
    note = fitted(text("Note", "", rect([0.5, 0.5], [0.5, 0.5], [0.5, 0.5], [-90, 290], [980, 40]), 24, MUTED))
    kids = rows + heads + [
        reset, note,
        text("Title", "CONTROLS", rect([0, 0], [1, 0], [0.5, 0], [0, 24], [0, 64]), 52),
        button("Done", "DONE", "HideControlsMenu", [500, 290], [140, BUTTON_H], ORANGE, INK, 30, back=True)]
    panel = dim("ControlsPanel", [card([0, 0], [1220, 700], kids)])
    panel["components"].append({"type": "ControlsMenu", "_rows": ["ControlsPanel/Card/" + n for n, _ in CONTROL_ACTIONS],
                                "_note": "ControlsPanel/Card/Note", "_clashColor": [1, 0.3, 0.25, 1],
                                "_waitColor": list(ORANGE)})
    return panel


def slider(name, r):
    """A 0..1 slider: a track that fills to the value and a knob on it. The
    whole row takes the finger, so a thumb need not find the thin track."""
    base = "LayoutEditor/Card/" + name
    return {"name": name, "components": [r, {"type": "UIDrag"},
                                         {"type": "UISlider", "_knob": base + "/Knob", "_fill": base + "/Fill"}],
            "children": [
                image("Track", rect([0, 0.5], [1, 0.5], [0.5, 0.5], [0, 0], [0, 12]), (1, 1, 1, 0.18), 6),
                image("Fill", rect([0, 0.5], [1, 0.5], [0.5, 0.5], [0, 0], [0, 12]), ORANGE, 6),
                image("Knob", rect([0, 0.5], [0, 0.5], [0.5, 0.5], [0, 0], [40, 40]), (1, 1, 1, 1), 20)]}


def touch_layout_editor():
    """The touch layout editor, over a lighter shade so the street shows
    through as in a fight. The card sits top centre, where no control sits by
    default; the controls are built by the editor under "Controls", drawn
    after the card so that none is ever hidden by it."""
    label = lambda name, word, y: text(name, word, rect([0, 0], [0, 0], [0, 0.5], [28, y], [200, 40]), 24, MUTED,
                                        "Left")
    card_node = {"name": "Card", "components": [rect([0.5, 0], [0.5, 0], [0.5, 0], [0, 16], [660, 260]),
                                                {"type": "UIImage", "color": list(PANEL), "cornerRadius": 28}],
                 "children": [
                     text("Title", "TOUCH LAYOUT", rect([0, 0], [0, 0], [0, 0.5], [28, 40], [440, 48]), 36,
                          (1, 1, 1, 1), "Left"),
                     text("Hint", "Drag a control to move it", rect([0, 0], [0, 0], [0, 0.5], [28, 78], [440, 28]),
                          20, MUTED, "Left"),
                     label("SizeLabel", "STICK SIZE", 134),
                     slider("Size", rect([0, 0], [0, 0], [0, 0.5], [228, 134], [232, 64])),
                     label("OpacityLabel", "OPACITY", 206),
                     slider("Opacity", rect([0, 0], [0, 0], [0, 0.5], [228, 206], [232, 64])),
                     # DONE first: a panel's first button takes the keyboard's focus.
                     button("Done", "DONE", "HideTouchLayout", None, None, ORANGE, INK, 30, back=True,
                            r=rect([1, 0], [1, 0], [1, 0], [-24, 24], [150, 100])),
                     button("Reset", "RESET", "ResetTouchLayout", None, None, font=28,
                            r=rect([1, 0], [1, 0], [1, 0], [-24, 136], [150, 100]))]}
    controls = {"name": "Controls", "components": [fill()]}
    node = dim("LayoutEditor", [card_node, controls], shade=0.35)
    node["components"].append({"type": "TouchLayoutEditor", "_settings": "Settings", "_screen": "Home",
                               "_controls": "LayoutEditor/Controls",
                               "_sizeSlider": "LayoutEditor/Card/Size", "_opacitySlider": "LayoutEditor/Card/Opacity",
                               "_sizeLabel": "LayoutEditor/Card/SizeLabel"})
    return node


def exit_panel():
    return dim("ExitPanel", [card([0, 0], [640, 360], [
        text("Ask", "Leave Pulp Street?", rect([0, 0], [1, 0], [0.5, 0], [0, 40], [0, 60]), 46),
        text("Saved", "Your oranges and fighters are saved.", rect([0, 0], [1, 0], [0.5, 0], [0, 108], [0, 34]), 24,
             MUTED),
        button("Stay", "STAY", "OpenCloseMenu", [-140, 90], [240, BUTTON_H], font=32, back=True),
        button("Quit", "QUIT", "ExitGame", [140, 90], [240, BUTTON_H], (0.85, 0.25, 0.2, 1), font=32)])])


def street(demo):
    return [copy.deepcopy(demo[part]) for part in ("Environment", "Sun", "Street", "Houses", "Harbour", "Props")]


def home(out, demo):
    # PLAY first: a panel's first button takes the keyboard's focus.
    play = button("Play", "PLAY", "StartLevel", None, None, ORANGE, INK, 60, argument="Menu",
                  r=rect([0, 0.5], [0, 0.5], [0, 0.5], [64, -40], [400, 124]),
                  children=[pulse("Glow", [20, 20], (1, 0.8, 0.3, 0.3))])
    gift = text("GiftLabel", "FREE ORANGES", rect([0, 0.5], [0, 0.5], [0, 0.5], [66, 64], [400, 30]), 22, MUTED,
                "Left")

    def reward(name, amount, action, x):
        return button(name, "", action, None, None, GREEN, r=rect([0, 0.5], [0, 0.5], [0, 0.5], [x, 130], [192, BUTTON_H]),
                      children=[fruit("Fruit", rect([0, 0.5], [0, 0.5], [0, 0.5], [16, 0], [40, 40])),
                                text("Amount", "+" + str(amount), rect([0, 0], [1, 1], [0.5, 0.5], [22, 0], [-44, 0]),
                                     34)])
    screen = {"name": "Home", "components": [fill(), {"type": "UIPanelGroup", "alpha": 1}], "children": [
        play,
        gift, reward("Reward500", 500, "Reward500", 64), reward("Reward1000", 1000, "Reward1000", 272),
        button("SettingsButton", "SETTINGS", "ShowSettingMenu", None, None, font=28,
               r=rect([0, 1], [0, 1], [0, 1], [64, -36], [240, BUTTON_H])),
        button("QuitButton", "QUIT", "OpenCloseMenu", None, None, font=28, back=True,
               r=rect([0, 1], [0, 1], [0, 1], [320, -36], [160, BUTTON_H])),
        text("Pulp", "PULP", rect([0, 0], [0, 0], [0, 0], [60, 30], [600, 110]), 104, ORANGE, "Left"),
        text("Street", "STREET", rect([0, 0], [0, 0], [0, 0], [66, 126], [600, 80]), 72, (1, 1, 1, 1), "Left"),
        orange_count("Oranges", rect([1, 0], [1, 0], [1, 0], [-36, 36], [220, 64]))]}
    camera = {"name": "Main Camera", "position": [6.2, 1.5, 0.2], "rotation": [5, -90, 0],
              "components": [{"type": "Camera", "fieldOfView": 38, "nearClipPlane": 0.3, "farClipPlane": 220,
                              "main": True}]}
    holder = {"name": "PlayerHolder", "position": [0.2, 0, 1.45], "rotation": [0, 62, 0],
              "children": [inert(ROSTER[0], "Fighter")]}
    manager = {"name": "MainMenu", "components": [
        {"type": "MakeNoise"}, {"type": "GiveMeTheMusic", "_menu": True},
        {"type": "MainMenuManager", "coinText": ["Home/Oranges/Count"], "settingMenu": "Settings",
         "exitMenu": "ExitPanel", "accessMenu": "AccessPanel",
         "controlsMenu": "ControlsPanel", "playerHolder": "PlayerHolder"},
        {"type": "ExitGameScr", "_menu": "ExitPanel"}]}
    scene(out, "preMenu", "The home screen: play, free oranges, settings and quit, over the street at dusk. "
          "Made by tools/make_front_end.py.",
          street(demo) + [camera, holder, screen, settings_panel(), access_panel(), controls_panel(),
                          touch_layout_editor(), exit_panel(), navigation(),
                          manager])


# ---- the character menu ----

def studio(out):
    """Where the fighters are shown: a round stand under a spotlight, a brick
    wall with neon behind, the street's night colours."""
    def mesh(name, shape, size, material, position, rotation=(0, 0, 0)):
        return {"name": name, "position": list(position), "rotation": list(rotation),
                "components": [{"type": "MeshRenderer", "mesh": shape, "size": list(size), "material": material}]}
    environment = {"name": "Environment", "components": [{
        "type": "RenderEnvironment", "sky": "materials/stages/NightSky", "sun": "KeyLight", "ambientMode": "Flat",
        "ambientLight": [0.36, 0.34, 0.46, 1], "ambientIntensity": 1.0, "fog": True, "fogColor": [0.08, 0.07, 0.12, 1],
        "fogMode": "Linear", "fogStartDistance": 9, "fogEndDistance": 30, "backgroundColor": [0.05, 0.04, 0.08, 1]}]}
    lights = [
        {"name": "KeyLight", "rotation": [40, -60, 0],
         "components": [{"type": "Light", "lightType": "Directional", "color": [1, 0.9, 0.78, 1], "intensity": 1.0}]},
        {"name": "RimPink", "position": [-1.2, 2.4, -1.8],
         "components": [{"type": "Light", "lightType": "Point", "color": [1, 0.3, 0.85, 1], "intensity": 1.2,
                         "range": 4}]},
        {"name": "RimCyan", "position": [-1.0, 2.0, 1.9],
         "components": [{"type": "Light", "lightType": "Point", "color": [0.3, 0.8, 1, 1], "intensity": 1.0,
                         "range": 4}]},
    ]
    out.json("materials/frontend/StudioWall", {"baseColor": [0.2, 0.13, 0.16, 1]})
    out.json("materials/frontend/StudioFloor", {"baseColor": [0.11, 0.11, 0.14, 1]})
    set_pieces = [
        mesh("Floor", "Box", [30, 0.2, 40], "materials/frontend/StudioFloor", [0, -0.1, 0]),
        mesh("Stand", "Cylinder", [1.6, 0.16, 1.6], "materials/demo/Metal", [0, 0.08, 0]),
        mesh("StandRim", "Cylinder", [1.7, 0.06, 1.7], "materials/demo/Neon", [0, 0.03, 0]),
        mesh("Wall", "Box", [0.4, 7, 24], "materials/frontend/StudioWall", [-4.5, 3.5, 0]),
        mesh("CrateLeft", "Box", [0.9, 0.9, 0.9], "materials/demo/Wood", [-3.4, 0.45, -3.4], (0, 18, 0)),
        mesh("CrateLeftTop", "Box", [0.7, 0.7, 0.7], "materials/demo/Wood", [-3.5, 1.25, -3.3], (0, -10, 0)),
        mesh("BarrelRight", "Cylinder", [0.7, 1.0, 0.7], "materials/props/BarrelRed", [-3.4, 0.5, 3.6]),
    ]
    camera = {"name": "Main Camera", "position": [5.8, 1.55, 0], "rotation": [7, -90, 0],
              "components": [{"type": "Camera", "fieldOfView": 38, "nearClipPlane": 0.3, "farClipPlane": 80,
                              "main": True}]}
    holder = {"name": "PlayersHolder", "position": [0, 0.16, 0], "rotation": [0, 90, 0],
              "components": [{"type": "Turntable", "degreesPerSecond": 18}]}
    return [environment] + lights + set_pieces + [camera, holder]


def upgrade_row(name, label, y):
    base = "CharacterMenu/Upgrades/" + name
    row = {"name": name, "components": [rect([0, 0], [1, 0], [0.5, 0], [0, y], [-40, 96])], "children": [
        text("Label", label, rect([0, 0], [0, 0], [0, 0], [0, 6], [150, 28]), 20, MUTED, "Left"),
        text("Value", "0.0", rect([0, 0], [0, 0], [0, 0], [0, 38], [150, 46]), 38, (1, 1, 1, 1), "Left"),
        fruit("Fruit", rect([0, 0], [0, 0], [0, 0], [150, 14], [26, 26])),
        text("Price", "0", rect([0, 0], [0, 0], [0, 0], [184, 10], [110, 34]), 26, ORANGE, "Left"),
        image("BarBack", rect([0, 0], [0, 0], [0, 0], [150, 56], [150, 18]), (0, 0, 0, 0.6), 9),
        image("Bar", rect([0, 0], [0, 0], [0, 0], [150, 56], [150, 18]), ORANGE, 9),
        button("Upgrade", "+", "Upgrade" + name, None, None, GREEN, font=52,
               r=rect([1, 0.5], [1, 0.5], [1, 0.5], [0, 0], [96, BUTTON_H]))]}
    return row, {"Value": base + "/Value", "Price": base + "/Price", "Bar": base + "/Bar", "Btn": base + "/Upgrade"}


def character_menu():
    rows = [("Health", "HEALTH", "_healthUI"), ("PunchPower", "PUNCH", "_punchPowerUI"),
            ("KickPower", "KICK", "_kickPowerUI"), ("WeaponTecnique", "WEAPONS", "_weaponTecniqueUI")]
    row_nodes, row_refs = [], {}
    for i, (name, label, field) in enumerate(rows):
        node, refs = upgrade_row(name, label, 124 + i * 104)
        row_nodes.append(node)
        row_refs[field] = refs
    upgrades = {"name": "Upgrades", "components": [
        rect([0, 0], [0, 0], [0, 0], [28, 136], [440, 556]),
        {"type": "UIImage", "color": list(PANEL), "cornerRadius": 28},
        {"type": "UIPanelGroup", "alpha": 1}], "children": [
        fitted(text("Name", "RICO", rect([0, 0], [1, 0], [0.5, 0], [0, 22], [-40, 56]), 48, (1, 1, 1, 1), "Left")),
        text("Combos", "0 Combos", rect([0, 0], [1, 0], [0.5, 0], [0, 80], [-40, 30]), 22, ORANGE, "Left"),
        # Beside the name and the count of combos: the list of every move.
        button("Moves", "MOVES", "ShowMoves", None, None, font=26,
               r=rect([1, 0], [1, 0], [1, 0], [-20, 20], [150, 88]))] + row_nodes}

    # FIGHT first: the menu's first button takes the keyboard's focus.
    play = {"name": "Play", "components": [
        rect([1, 0], [1, 0], [1, 0], [-28, 136], [420, 556]),
        {"type": "UIImage", "color": list(PANEL), "cornerRadius": 28}], "children": [
        button("Fight", "FIGHT", "PlayGame", None, None, ORANGE, INK, 54,
               r=rect([0, 1], [1, 1], [0.5, 1], [0, -136], [-40, 116]),
               children=[pulse("Glow", [18, 18], (1, 0.8, 0.3, 0.3))]),
        button("Unlock", "", "UnlockCharacter", None, None, GREEN, r=rect([0, 1], [1, 1], [0.5, 1], [0, -136], [-40, 116]),
               children=[text("Word", "UNLOCK", rect([0, 0], [0.6, 1], [0.5, 0.5], [0, 0], [0, 0]), 40),
                         fruit("Fruit", rect([0.6, 0.5], [0.6, 0.5], [0, 0.5], [0, 0], [34, 34])),
                         text("Price", "0", rect([0.6, 0], [1, 1], [0.5, 0.5], [24, 0], [-30, 0]), 36, (1, 1, 1, 1),
                              "Left")]),
        # The stage panel and the training room share the row under FIGHT.
        button("Stages", "STAGES", "ShowStages", None, None, font=30,
               r=rect([0, 1], [0.5, 1], [0, 1], [20, -20], [-26, BUTTON_H])),
        button("Training", "TRAINING", "PlayTraining", None, None, font=30,
               r=rect([0.5, 1], [1, 1], [1, 1], [-20, -20], [-26, BUTTON_H])),
        text("DifficultyLabel", "DIFFICULTY", rect([0, 0], [1, 0], [0.5, 0], [0, 22], [0, 28]), 20, MUTED),
        arrow("EasierButton", "<", "ChangeDifficulty", -1, None, r=rect([0, 0], [0, 0], [0, 0], [20, 54], [96, BUTTON_H])),
        text("Difficulty", "Easy", rect([0, 0], [1, 0], [0.5, 0], [0, 54], [-232, BUTTON_H]), 40,
             DIFFICULTY_COLORS[0]),
        arrow("HarderButton", ">", "ChangeDifficulty", 1, None, r=rect([1, 0], [1, 0], [1, 0], [-20, 54], [96, BUTTON_H])),
        text("LevelLabel", "LEVEL", rect([0, 0], [1, 0], [0.5, 0], [0, 170], [0, 28]), 20, MUTED),
        text("LevelRank", "", rect([0, 0], [1, 0], [0.5, 0], [0, 170], [-48, 28]), 20, ORANGE, "Right"),
        arrow("PrevLevel", "<", "SelectLevel", -1, None, r=rect([0, 0], [0, 0], [0, 0], [20, 202], [96, BUTTON_H])),
        text("Level", "Level 1", rect([0, 0], [1, 0], [0.5, 0], [0, 202], [-232, BUTTON_H]), 40),
        arrow("NextLevel", ">", "SelectLevel", 1, None, r=rect([1, 0], [1, 0], [1, 0], [-20, 202], [96, BUTTON_H]))]}

    # Browsing: the arrows either side of the figure, a tile per slot below it.
    browse = [arrow("PrevFighter", "<", "SelectChar", -1, [-128, 20], (80, 132)),
              arrow("NextFighter", ">", "SelectChar", 1, [128, 20], (80, 132))]
    tiles, glows = [], []
    # A tile per fighter, its portrait (drawn by tools/make_fighters.py from its look) over
    # its initial. The slot still to come has no tile: the arrows reach it, and four
    # thumb-wide tiles are all that fit between the two panels.
    fighters = ROSTER[:-1]
    for i, path in enumerate(fighters):
        x = (i - (len(fighters) - 1) / 2) * 84
        glow = image("Glow", rect([0, 0], [1, 1], [0.5, 0.5], [0, 0], [10, 10]), ORANGE, 24)
        glow["active"] = i == 0
        name = path.split("/")[-1]
        colour = SLOT_COLOURS[path]
        portrait = image("Face", rect([0.5, 0], [0.5, 0], [0.5, 0], [0, 5], [60, 60]), (1, 1, 1, 1), 10)
        portrait["components"][1]["sprite"] = portrait_path(name)
        tiles.append(button("Slot%d" % i, "", "SelectCharacter", None, None, colour, argument=i,
                            r=rect([0.5, 1], [0.5, 1], [0.5, 1], [x, -28], [76, BUTTON_H]),
                            children=[glow, portrait,
                                      text("Initial", name[0], rect([0, 1], [1, 1], [0.5, 1], [0, -2], [0, 28]), 24)]))
        glows.append("CharacterMenu/Slots/Slot%d/Glow" % i)
    slots = {"name": "Slots", "components": [fill()], "children": tiles}

    top = [button("Home", "< HOME", "GoHome", None, None, font=28, back=True,
                  r=rect([0, 0], [0, 0], [0, 0], [28, 24], [190, BUTTON_H])),
           button("CreditsButton", "CREDITS", "OpenCloseCreditMenu", None, None, font=24,
                  r=rect([0, 0], [0, 0], [0, 0], [232, 24], [180, BUTTON_H])),
           fitted(text("Title", "CHOOSE YOUR FIGHTER", rect([0.5, 0], [0.5, 0], [0.5, 0], [0, 44], [420, 56]), 40)),
           orange_count("Oranges", rect([1, 0], [1, 0], [1, 0], [-28, 40], [220, 64]))]
    # Where the upgrades are for a fighter one can play: the slot to come has none.
    coming = text("CommingSoon", "COMING SOON", rect([0, 0], [0, 0], [0.5, 0.5], [248, 380], [420, 70]), 56, ORANGE,
                  active=False)
    coming["children"] = [text("More", "more fighters are on their way", rect([0, 1], [1, 1], [0.5, 0], [0, 4], [0, 30]),
                               24, MUTED)]
    screen = {"name": "CharacterMenu", "components": [fill(), {"type": "UIPanelGroup", "alpha": 1}],
              "children": [play] + top + [upgrades, coming] + browse + [slots]}

    credits = dim("Credits", [card([0, 0], [760, 420], [
        text("Title", "CREDITS", rect([0, 0], [1, 0], [0.5, 0], [0, 30], [0, 60]), 50, ORANGE),
        text("Made", "Pulp Street, made by its own small team.", rect([0, 0], [1, 0], [0.5, 0], [0, 112], [0, 36]), 28),
        text("Tools", "Every figure, move, sound, tune and picture\nin it comes from our own tools.",
             rect([0, 0], [1, 0], [0.5, 0], [0, 160], [0, 80]), 24, MUTED),
        button("Close", "CLOSE", "OpenCloseCreditMenu", [0, 130], [260, BUTTON_H], font=30, back=True)])])

    manager = {"name": "MenuManager", "components": [
        {"type": "MakeNoise"}, {"type": "GiveMeTheMusic", "_menu": True},
        dict({"type": "MenuManager", "_playersHolder": "PlayersHolder", "_characters": ROSTER,
              "charactersGlow": glows, "_orangeCountText": "CharacterMenu/Oranges/Count",
              "_commingSoonText": "CharacterMenu/CommingSoon", "_playBtn": "CharacterMenu/Play/Fight",
              "_unlockBtn": "CharacterMenu/Play/Unlock", "_unlockPriceText": "CharacterMenu/Play/Unlock/Price",
              "_upgradePanel": "CharacterMenu/Upgrades", "_playerName": "CharacterMenu/Upgrades/Name",
              "_comboCount": "CharacterMenu/Upgrades/Combos", "_levelText": "CharacterMenu/Play/Level",
              "_levelRankText": "CharacterMenu/Play/LevelRank",
              "_prewLevelBtn": "CharacterMenu/Play/PrevLevel", "_nextLevelBtn": "CharacterMenu/Play/NextLevel",
              "_diffucultyText": "CharacterMenu/Play/Difficulty", "_diffucultyColors": DIFFICULTY_COLORS,
              "_credits": "Credits", "_uIfader": "Fader", "_moveList": "MoveList",
              "_fighterOnlyBtns": ["CharacterMenu/Play/Training", "CharacterMenu/Upgrades/Moves"]}, **row_refs)]}
    return screen, credits, manager


def stage_panel():
    tiles, records = [], []
    rows = (len(STAGES) + STAGE_COLUMNS - 1) // STAGE_COLUMNS
    for i, (key, title, price, horizon, top, light) in enumerate(STAGES):
        col, row = i % STAGE_COLUMNS, i // STAGE_COLUMNS
        x = (col - (STAGE_COLUMNS - 1) / 2) * STAGE_PITCH[0]
        # Between the title row (the back button) and the row of the play button.
        y = -13 + (row - (rows - 1) / 2) * STAGE_PITCH[1]
        base = "StagePanel/Card/%s" % key
        selection = image("Selection", rect([0, 0], [1, 1], [0.5, 0.5], [0, 0], [12, 12]), ORANGE, 20)
        selection["active"] = False
        lock = image("Lock", fill(), (0, 0, 0, 0.62), 14, children=[
            fruit("Fruit", rect([0.5, 0.5], [0.5, 0.5], [1, 0.5], [-4, 0], [26, 26])),
            text("Price", str(price), rect([0.5, 0.5], [0.5, 0.5], [0, 0.5], [0, 0], [90, 32]), 24, ORANGE, "Left")])
        sky = [image("Sky", rect([0, 0], [1, 0.6], [0.5, 0.5], [0, 0], [-8, -8]), top + (1,), 10),
               image("Horizon", rect([0, 0.36], [1, 0.6], [0.5, 0.5], [0, 0], [-8, 0]), horizon + (1,), 0),
               image("Light", rect([0.82, 0.22], [0.82, 0.22], [0.5, 0.5], [0, 0], [22, 22]), light + (1,), 11),
               image("Street", rect([0, 0.6], [1, 1], [0.5, 0.5], [0, 0], [-8, -8]), (0.14, 0.14, 0.18, 1), 10),
               fitted(text("Name", title, rect([0, 0.6], [1, 1], [0.5, 0.5], [0, 0], [-14, -10]), 18))]
        tiles.append(button(key, "", "SelectThisStage", [x, y], list(STAGE_TILE), (0.3, 0.3, 0.36, 1), argument=i,
                            children=[selection] + sky + [lock]))
        records.append({"StageName": key, "Price": price, "stageBTN": base, "lockImage": base + "/Lock",
                        "selectionImage": base + "/Selection"})
    play = button("PlayHere", "FIGHT HERE", "PlayWithThisLevel", [360, 236], [320, BUTTON_H], ORANGE, INK, 36)
    buy = button("Buy", "", "BuyThisStage", [360, 236], [320, BUTTON_H], GREEN, children=[
        text("Word", "BUY", rect([0, 0], [0.45, 1], [0.5, 0.5], [0, 0], [0, 0]), 36),
        fruit("Fruit", rect([0.45, 0.5], [0.45, 0.5], [0, 0.5], [0, 0], [32, 32])),
        text("Price", "0", rect([0.45, 0], [1, 1], [0.5, 0.5], [22, 0], [-26, 0]), 34, (1, 1, 1, 1), "Left")])
    # The tiles first: a panel's first button takes the keyboard's focus.
    kids = tiles + [text("Title", "CHOOSE A STAGE", rect([0, 0], [1, 0], [0.5, 0], [0, 26], [-480, 60]), 48),
                    button("Back", "< BACK", "HideStages", [-440, -262], [180, BUTTON_H], font=28, back=True),
                    orange_count("Oranges", centred([430, -262], [200, 60]), 30)] + [
        text("Hint", "Each stage is a level of its own, in its own light.",
             rect([0.5, 0.5], [0.5, 0.5], [0.5, 0.5], [-170, 236], [640, 40]), 24, MUTED),
        text("NotEnough", "Not enough oranges", rect([0.5, 0.5], [0.5, 0.5], [0.5, 0.5], [-170, 236], [640, 40]), 28,
             (1, 0.4, 0.3, 1), active=False),
        play, buy]
    panel = dim("StagePanel", [card([0, 0], [1140, 640], kids)], shade=0.7)
    manager = {"name": "StageSelection", "components": [
        {"type": "MakeNoise"},
        {"type": "StageSelectionManager", "stageSelectionHolder": "StagePanel",
         "cashTEXT": "StagePanel/Card/Oranges/Count", "notEnoughCash": "StagePanel/Card/NotEnough",
         "playBTN": "StagePanel/Card/PlayHere", "buyBTN": "StagePanel/Card/Buy", "priceTEXT": "StagePanel/Card/Buy/Price",
         "Stages": records, "menuManager": "MenuManager"}]}
    return panel, manager


def menu(out):
    screen, credits, manager = character_menu()
    panel, stages = stage_panel()
    # The managers come last: the menu makes its figures and reads the saves
    # when it is created, so every screen object it links to must exist then.
    scene(out, "Menu", "The character menu: fighters on a turning stand, upgrades, difficulty, level and the stage "
          "panel. Made by tools/make_front_end.py.",
          studio(out) + [screen, credits, panel, move_list("MoveList", "HideMoves", True), fader(), navigation(),
                         manager, stages])


def coming_soon(out):
    out.json("FrontEnd/ComingSoon", {
        "comment": "The character menu's last slot: a fighter still to come, a dark shape on the stand. "
                   "Made by tools/make_front_end.py.",
        "name": "ComingSoon",
        "components": [{"type": "PlayerControl", "_name": "Coming soon", "_id": COMING_SOON_ID, "_unlocked": False,
                        "_price": 0}],
        "children": [{"template": "Models/Silhouette", "name": "Model"}]})


def main():
    demo = load_demo()
    out = generated.Outputs("make_front_end")
    coming_soon(out)
    splash(out)
    home(out, demo)
    menu(out)
    for path in out.finish():
        print("removed " + path)
    print("wrote the splash, the home screen, the character menu and the coming-soon slot")


if __name__ == "__main__":
    main()
