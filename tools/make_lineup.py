#!/usr/bin/env python3
"""Writes assets/scenes/LineUp.json: every fighter, enemy kind and boss of the
roster standing in one row under plain light, a name under each, so that one
screenshot shows whether the kinds tell apart at phone size.

    python3 tools/make_lineup.py
    xvfb-run -a -s "-screen 0 1280x720x24" build/release/pulpstreet \\
        --scene LineUp --screenshot /tmp/lineup.png --frames 30 [--width 844 --height 390]

The row follows the roster table (tools/fighters/roster.py): the player's
fighters first, then the enemy kinds, then the bosses, so a new row of the
table joins the line-up on the next run.
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import generated  # noqa: E402
from fighters import roster  # noqa: E402
from ui_kit import MUTED, ORANGE, rect, text  # noqa: E402

# Where the camera stands: square on to the row, level with a man's chest, so the
# names can be placed by the plain pinhole projection below.
FOV = 30.0
CAMERA_HEIGHT = 1.5
GAP = 0.34            # between two colliders, so arms in guard do not overlap
TURN = 70             # a little short of facing the camera: hair and depth show
LABEL_Y = [-0.12, -0.75]   # metres below the feet of even and odd places: long names stagger


def kind(row):
    if row["side"] == "player":
        return "fighter"
    return "boss" if row["stats"].get("boss") else "enemy"


def line_up():
    order = {"fighter": 0, "enemy": 1, "boss": 2}
    rows = sorted(roster.ROSTER, key=lambda r: order[kind(r)])  # stable: table order within each group
    places, z = [], 0.0
    for i, row in enumerate(rows):
        if i:
            z += rows[i - 1]["collider"][0] + row["collider"][0] + GAP
        places.append(z)
    middle = places[-1] / 2
    return [(row, p - middle) for row, p in zip(rows, places)]


def camera_distance(width):
    # The row fills a 16:9 screen with a little margin; wider phones see more floor at the sides.
    half_width = width / 2 + 1.0
    return half_width / (math.tan(math.radians(FOV / 2)) * 16 / 9)


def to_screen(along, height, distance):
    """Reference pixels from the screen's centre of a point on the row. The UI scales
    by the screen's height on anything wider than 16:9, so this holds on phones too."""
    unit = 360 / (distance * math.tan(math.radians(FOV / 2)))
    # The camera looks down -x: +z is to the screen's right.
    return along * unit, (CAMERA_HEIGHT - height) * unit


def scene():
    row = line_up()
    distance = camera_distance(row[-1][1] - row[0][1])
    objects = [
        {"name": "Environment", "components": [{
            "type": "RenderEnvironment", "sun": "KeyLight", "ambientMode": "Flat",
            "ambientLight": [0.5, 0.5, 0.53, 1], "ambientIntensity": 1.0, "fog": False,
            "backgroundColor": [0.36, 0.38, 0.42, 1]}]},
        # One white light from over the camera's shoulder: colours read as they are.
        {"name": "KeyLight", "rotation": [35, -70, 0],
         "components": [{"type": "Light", "lightType": "Directional", "color": [1, 1, 1, 1], "intensity": 0.9}]},
        {"name": "Floor", "position": [0, -0.05, 0], "components": [
            {"type": "MeshRenderer", "mesh": "Box", "size": [8, 0.1, 60], "material": "materials/lineup/Floor"}]},
        {"name": "Wall", "position": [-2.5, 4, 0], "components": [
            {"type": "MeshRenderer", "mesh": "Box", "size": [0.2, 8, 60], "material": "materials/lineup/Wall"}]},
        {"name": "Main Camera", "position": [distance, CAMERA_HEIGHT, 0], "rotation": [0, -90, 0],
         "components": [{"type": "Camera", "fieldOfView": FOV, "nearClipPlane": 0.3, "farClipPlane": 80,
                         "main": True}]},
    ]
    labels = []
    for i, (r, z) in enumerate(row):
        path = roster.template_path(r)
        # Standing for show: no fighting, no falling, no brain.
        objects.append({"template": path, "name": r["name"], "position": [0, 0, z], "rotation": [0, TURN, 0],
                        "fields": {"CharacterControl._dontRun": True, "Rigidbody.isKinematic": True}})
        x, y = to_screen(z, LABEL_Y[i % 2], distance)
        title = r["stats"].get("title")
        children = [text("Kind", title or kind(r), rect([0, 1], [1, 1], [0.5, 0], [0, 0], [0, 22]), 17,
                         ORANGE if kind(r) == "boss" else MUTED)]
        label = text(r["name"], r["name"].upper(), rect([0.5, 0.5], [0.5, 0.5], [0.5, 0], [x, y], [150, 30]), 24)
        label["children"] = children
        labels.append(label)
    objects.append({"name": "Labels", "components": [rect([0, 0], [1, 1], [0.5, 0.5], [0, 0], [0, 0])],
                    "children": [text("Title", "PULP STREET  -  WHO FIGHTS", rect([0.5, 0], [0.5, 0], [0.5, 0],
                                                                                  [0, 24], [900, 48]), 36)] + labels})
    return {"comment": "Every fighter, enemy kind and boss in one row under plain light, named, to compare their "
                       "looks at a glance. Made by tools/make_lineup.py.",
            "objects": objects}



def main():
    out = generated.Outputs("make_lineup")
    out.json("materials/lineup/Floor", {"baseColor": [0.3, 0.3, 0.32, 1]})
    out.json("materials/lineup/Wall", {"baseColor": [0.4, 0.41, 0.44, 1]})
    out.json("scenes/LineUp", scene())
    for path in out.finish():
        print("removed " + path)
    print("wrote the line-up scene")


if __name__ == "__main__":
    main()
