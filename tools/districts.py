"""The districts of the city: the buildings, signs and props along the far side
of the street, one object tree per district, for tools/make_scenes.py.

Each district is a template of its own ("Dressing/<name>"); the level scene's
StreetDressing builds only the one whose levels include the level being played
(DISTRICTS: first level, name). The harbour road is the render demo's own; the market, downtown and the
works are built here from boxes and cylinders, laid out with a seeded random
so that every run writes the same scene.

Everything stands beyond the far kerb (x < -4.8) where fighters never walk,
and has no collider: dressing never changes a fight.
"""
import random

# First level of each district, in order; the last one lasts to the end.
DISTRICTS = [(1, "Harbour"), (7, "Market"), (13, "Downtown"), (19, "Works")]

# Along the stage: a little behind the start, past the longest level's end
# (about 111) plus what the camera sees beyond it.
Z_FROM, Z_TO = -30.0, 135.0
FRONT = -8.0   # the building line, behind the far pavement
M = "materials/demo/"


def part(name, shape, size, position, material, color=None, rotation=None, children=None):
    c = {"type": "MeshRenderer", "mesh": shape, "size": [round(v, 3) for v in size], "material": M + material}
    if color:
        c["color"] = [round(v, 3) for v in color] + ([1] if len(color) == 3 else [])
    node = {"name": name, "position": [round(v, 3) for v in position], "components": [c]}
    if rotation:
        node["rotation"] = list(rotation)
    if children:
        node["children"] = children
    return node


def group(name, children, position=(0, 0, 0)):
    return {"name": name, "position": list(position), "children": children}


def glow(name, position, color, intensity=1.4, reach=5):
    return {"name": name, "position": list(position),
            "components": [{"type": "Light", "lightType": "Point", "color": list(color) + [1], "intensity": intensity,
                            "range": reach}]}


def lamp(name, z, bulb=(1, 0.95, 0.8), height=4.2):
    # The demo's street lamp: a post, an arm over the pavement, a bulb.
    return group(name, [part("Post", "Cylinder", (0.14, height, 0.14), (0, height / 2, 0), "Metal"),
                        part("Arm", "Box", (1.1, 0.1, 0.1), (0.5, height - 0.05, 0), "Metal"),
                        part("Bulb", "Sphere", (0.32, 0.22, 0.32), (1.0, height - 0.2, 0), "Lamp", bulb)],
                 (-5.3, 0, z))


def ground_lot(color):
    # What lies behind the buildings, so that gaps between them show the city, not the void.
    return part("Lot", "Box", (70, 0.4, Z_TO - Z_FROM + 40), (-44, -0.25, (Z_FROM + Z_TO) / 2), "Sidewalk", color)


def skyline(rng, colors, heights, x=-70, width=(8, 16), windows=True):
    kids, z = [], Z_FROM - 10
    i = 0
    while z < Z_TO + 10:
        w = rng.uniform(*width)
        h = rng.uniform(*heights)
        depth_x = x - rng.uniform(0, 14)
        body = part("Tower%d" % i, "Box", (8, h, w), (depth_x, h / 2, z + w / 2), "Cloth", rng.choice(colors))
        if windows and rng.random() < 0.6:
            body["children"] = [part("Lights", "Box", (0.06, h * 0.5, w * 0.6), (4.03, h * 0.1, 0), "Window")]
        kids.append(body)
        z += w + rng.uniform(1, 6)
        i += 1
    return group("Skyline", kids)


# ---- the market: low painted shopfronts, striped awnings, stalls ----

MARKET_WALLS = [(0.86, 0.62, 0.42), (0.72, 0.78, 0.56), (0.9, 0.8, 0.55), (0.62, 0.72, 0.82), (0.85, 0.55, 0.5),
                (0.78, 0.66, 0.78)]
AWNINGS = [((0.85, 0.2, 0.18), (0.95, 0.92, 0.85)), ((0.15, 0.5, 0.3), (0.95, 0.92, 0.85)),
           ((0.2, 0.35, 0.7), (0.95, 0.9, 0.6)), ((0.9, 0.55, 0.1), (0.35, 0.2, 0.1))]
SIGNS = [(1.0, 0.85, 0.25), (0.35, 0.9, 0.5), (1.0, 0.45, 0.3), (0.4, 0.75, 1.0)]
PRODUCE = [(1.0, 0.55, 0.1), (0.4, 0.75, 0.2), (0.85, 0.15, 0.15), (0.95, 0.85, 0.2)]


def shopfront(rng, i, z, w):
    h = rng.choice([4.6, 5.2, 5.8, 6.4])
    wall = rng.choice(MARKET_WALLS)
    stripe_a, stripe_b = rng.choice(AWNINGS)
    face = 2.02
    kids = [part("Shop", "Box", (0.06, 1.8, w - 1.4), (face, -h / 2 + 1.25, 0), "Window"),
            part("Door", "Box", (0.07, 2.1, 1.0), (face + 0.01, -h / 2 + 1.05, w / 2 - 0.9), "Wood")]
    # The awning: stripes leaning out over the pavement.
    n = max(3, int((w - 0.8) / 0.9))
    step = (w - 0.8) / n
    for s in range(n):
        kids.append(part("Awning%d" % s, "Box", (1.5, 0.06, step), (face + 0.7, -h / 2 + 2.55,
                                                                     -(w - 0.8) / 2 + step * (s + 0.5)),
                         "Cloth", stripe_a if s % 2 == 0 else stripe_b, rotation=[0, 0, -18]))
    kids.append(part("Sign", "Box", (0.12, 0.55, w * 0.62), (face + 0.05, -h / 2 + 3.25, 0), "Neon",
                     rng.choice(SIGNS)))
    for k in range(2):
        kids.append(part("Upper%d" % k, "Box", (0.06, 1.0, 0.8), (face, -h / 2 + 4.2, (k - 0.5) * w * 0.45),
                         rng.choice(["Window", "Metal"])))
    kids.append(part("Cornice", "Box", (4.3, 0.25, w + 0.2), (0.1, h / 2 - 0.1, 0), "Paint",
                     tuple(c * 0.8 for c in wall)))
    return part("Shop%d" % i, "Box", (4, h, w), (FRONT - 2, h / 2, z + w / 2), "Paint", wall, children=kids)


def stall(rng, i, z):
    canopy = rng.choice(AWNINGS)[0]
    kids = [part("Table", "Box", (1.1, 0.8, 2.0), (0, 0.4, 0), "Wood"),
            part("PoleA", "Cylinder", (0.06, 2.2, 0.06), (0.5, 1.1, -0.95), "Metal"),
            part("PoleB", "Cylinder", (0.06, 2.2, 0.06), (0.5, 1.1, 0.95), "Metal"),
            part("Canopy", "Box", (1.6, 0.06, 2.3), (0.15, 2.2, 0), "Cloth", canopy, rotation=[0, 0, -10])]
    for k in range(3):
        kids.append(part("Crate%d" % k, "Box", (0.45, 0.25, 0.5), (0, 0.92, -0.6 + 0.6 * k), "Cloth",
                         rng.choice(PRODUCE)))
    return group("Stall%d" % i, kids, (-6.7, 0, z))


def row(rng, make, widths, gaps):
    """Buildings side by side along the street from one end to the other: each
    `make(rng, i, z, width)` at z, a width and a gap drawn in turn."""
    kids, z = [], Z_FROM
    while z < Z_TO:
        w = rng.choice(widths)
        kids.append(make(rng, len(kids), z, w))
        z += w + rng.choice(gaps)
    return kids


def market():
    rng = random.Random(7)
    kids = row(rng, shopfront, [5.0, 6.0, 7.0], [0.0, 0.0, 0.4])
    props = []
    for k, zz in enumerate(range(int(Z_FROM) + 6, int(Z_TO), 11)):
        props.append(stall(rng, k, zz + rng.uniform(-1, 1)))
    for k, zz in enumerate(range(int(Z_FROM) + 1, int(Z_TO), 12)):
        props.append(lamp("Lamp%d" % k, zz))
    # Bunting over the pavement between the lamps: a row of small flags.
    for k, zz in enumerate(range(int(Z_FROM) + 1, int(Z_TO) - 12, 12)):
        flags = [part("Flag%d" % f, "Box", (0.03, 0.35, 0.3), (0.5, 3.7 - 0.25 * abs(f - 4.5) / 4.5, 1.2 * (f + 0.5)),
                      "Cloth", SIGNS[f % len(SIGNS)]) for f in range(10)]
        props.append(group("Bunting%d" % k, flags, (-5.3, 0, zz)))
    props.append(glow("StallLight", (-6.2, 2.6, 14), (1.0, 0.75, 0.4), 1.2, 6))
    back = skyline(rng, [(0.6, 0.5, 0.45), (0.55, 0.52, 0.5), (0.62, 0.56, 0.48)], (7, 12), x=-22, width=(6, 10))
    return [ground_lot((0.58, 0.52, 0.46)), group("Shops", kids), group("Props", props), back]


# ---- downtown: towers of glass and concrete, billboards, neon ----

TOWER_SKINS = [(0.32, 0.38, 0.46), (0.5, 0.52, 0.56), (0.24, 0.28, 0.36), (0.6, 0.58, 0.54), (0.28, 0.34, 0.4)]
BILLBOARDS = [(1.0, 0.25, 0.55), (0.2, 0.85, 1.0), (1.0, 0.8, 0.2), (0.5, 1.0, 0.4), (0.95, 0.4, 0.15)]


def tower(rng, i, z, w):
    h = rng.uniform(16, 30)
    skin = rng.choice(TOWER_SKINS)
    face = 2.52
    kids = [part("Lobby", "Box", (0.06, 2.6, w - 1.0), (face, -h / 2 + 1.5, 0), "Glass", (0.6, 0.8, 0.95, 0.6)),
            part("Canopy", "Box", (1.2, 0.12, w - 0.6), (face + 0.55, -h / 2 + 3.0, 0), "Metal")]
    # Ribbon windows floor by floor, up past the top of the screen.
    for f in range(9):
        kids.append(part("Floor%d" % f, "Box", (0.06, 0.5, w - 0.8), (face, -h / 2 + 4.2 + 1.2 * f, 0),
                         "Window" if rng.random() < 0.45 else "Glass", None if f % 3 else (0.5, 0.7, 0.9, 0.7)))
    if rng.random() < 0.45:
        color = rng.choice(BILLBOARDS)
        kids.append(part("Billboard", "Box", (0.15, 2.4, min(w - 1.0, 5.5)), (face + 0.2, -h / 2 + 7.2, 0), "Neon",
                         color, children=[part("Frame", "Box", (0.1, 2.7, min(w - 0.6, 5.9)), (-0.06, 0, 0), "Metal")]))
    elif rng.random() < 0.6:
        color = rng.choice(BILLBOARDS)
        kids.append(part("Blade", "Box", (0.9, 3.2, 0.14), (face + 0.45, -h / 2 + 6.0, w / 2 - 0.8), "Neon", color))
    return part("Tower%d" % i, "Box", (5, h, w), (FRONT - 2.5, h / 2, z + w / 2), "Metal", skin, children=kids)


def downtown():
    rng = random.Random(13)
    kids = row(rng, tower, [7.0, 8.0, 9.0, 10.0], [0.6, 1.5, 3.0])
    props = []
    for k, zz in enumerate(range(int(Z_FROM) + 4, int(Z_TO), 10)):
        props.append(lamp("Lamp%d" % k, zz, (0.85, 0.92, 1.0), height=5.0))
    for k, zz in enumerate(range(int(Z_FROM) + 12, int(Z_TO), 26)):
        props.append(group("BusStop%d" % k, [
            part("Glass", "Box", (0.05, 2.0, 3.0), (0, 1.0, 0), "Glass"),
            part("Roof", "Box", (1.3, 0.08, 3.2), (0.5, 2.05, 0), "Metal"),
            part("Ad", "Box", (0.08, 1.6, 1.1), (0, 1.0, 1.6), "Neon", rng.choice(BILLBOARDS))], (-7.2, 0, zz)))
    for k, zz in enumerate(range(int(Z_FROM) + 7, int(Z_TO), 9)):
        props.append(part("Bollard%d" % k, "Cylinder", (0.22, 0.9, 0.22), (-5.6, 0.45, zz), "Metal",
                          (0.85, 0.75, 0.2)))
    props.append(glow("BillboardGlow", (-6.5, 5.5, 10), (0.4, 0.8, 1.0), 1.3, 7))
    back = skyline(rng, [(0.2, 0.24, 0.32), (0.26, 0.3, 0.38), (0.3, 0.3, 0.36)], (30, 60), x=-30, width=(8, 14))
    return [ground_lot((0.4, 0.42, 0.45)), group("Towers", kids), group("Props", props), back]


# ---- the works: warehouses, a fence, containers, tanks and chimneys ----

SHEDS = [(0.46, 0.5, 0.52), (0.55, 0.4, 0.3), (0.4, 0.45, 0.4), (0.6, 0.58, 0.5)]
CONTAINERS = [(0.75, 0.25, 0.15), (0.15, 0.4, 0.65), (0.2, 0.5, 0.3), (0.85, 0.6, 0.15), (0.55, 0.55, 0.58)]


def warehouse(rng, i, z, w):
    h = rng.uniform(6.5, 8.0)
    face = 3.02
    kids = [part("Roof", "Box", (6.4, 0.4, w + 0.4), (0, h / 2 + 0.1, 0), "Metal", (0.3, 0.3, 0.32)),
            part("Hazard", "Box", (0.05, 0.35, w), (face, -h / 2 + 4.2, 0), "Paint", (0.95, 0.75, 0.1)),
            part("HighLights", "Box", (0.06, 0.7, w - 2), (face, -h / 2 + 5.3, 0), "Window")]
    doors = max(1, int(w // 6))
    for d in range(doors):
        kids.append(part("Door%d" % d, "Box", (0.07, 3.4, 3.2), (face, -h / 2 + 1.7, (d - (doors - 1) / 2) * (w / doors)),
                         "Metal", (0.3, 0.32, 0.34)))
    return part("Shed%d" % i, "Box", (6, h, w), (FRONT - 5, h / 2, z + w / 2), "Metal", rng.choice(SHEDS),
                children=kids)


def works():
    rng = random.Random(19)
    kids = row(rng, warehouse, [12.0, 14.0, 18.0], [3.0, 5.0, 8.0])
    props = []
    # A chain-link fence along the back of the pavement, with the yard behind it.
    for k, zz in enumerate(range(int(Z_FROM), int(Z_TO), 15)):
        seg = [part("Mesh", "Box", (0.03, 2.2, 15), (0, 1.1, 7.5), "Glass", (0.6, 0.62, 0.65, 0.35)),
               part("Rail", "Cylinder", (0.06, 15, 0.06), (0, 2.2, 7.5), "Metal", rotation=[90, 0, 0])]
        seg += [part("Post%d" % p, "Cylinder", (0.08, 2.3, 0.08), (0, 1.15, p * 3.75), "Metal") for p in range(4)]
        props.append(group("Fence%d" % k, seg, (-7.9, 0, zz)))
    for k, zz in enumerate(range(int(Z_FROM) + 5, int(Z_TO), 17)):
        stack = [part("Box0", "Box", (2.4, 2.6, 6), (0, 1.3, 0), "Metal", rng.choice(CONTAINERS))]
        if rng.random() < 0.6:
            stack.append(part("Box1", "Box", (2.4, 2.6, 6), (0, 3.9, rng.uniform(-1, 1)), "Metal", rng.choice(CONTAINERS)))
        props.append(group("Containers%d" % k, stack, (-9.6, 0, zz)))
    for k, zz in enumerate(range(int(Z_FROM) + 9, int(Z_TO), 13)):
        drums = [part("Drum%d" % d, "Cylinder", (0.6, 0.9, 0.6), (0.3 * (d % 2), 0.45, 0.7 * d), "Metal",
                      rng.choice([(0.2, 0.35, 0.6), (0.3, 0.45, 0.25), (0.6, 0.2, 0.15)])) for d in range(3)]
        props.append(group("Drums%d" % k, drums, (-6.9, 0, zz)))
    for k, zz in enumerate(range(int(Z_FROM) + 2, int(Z_TO), 14)):
        props.append(lamp("Lamp%d" % k, zz, (1.0, 0.7, 0.35), height=5.5))
    props.append(glow("Sodium", (-6.0, 4.5, 12), (1.0, 0.6, 0.25), 1.4, 7))
    # Far behind: tanks and chimneys, the works' skyline.
    far = []
    for k, zz in enumerate(range(int(Z_FROM), int(Z_TO), 22)):
        far.append(part("Tank%d" % k, "Cylinder", (7, 8, 7), (-24, 4, zz + rng.uniform(-3, 3)), "Metal",
                        (0.62, 0.62, 0.6)))
    for k, zz in enumerate(range(int(Z_FROM) + 11, int(Z_TO), 30)):
        h = rng.uniform(20, 28)
        far.append(part("Chimney%d" % k, "Cylinder", (1.6, h, 1.6), (-30, h / 2, zz), "Paint", (0.7, 0.32, 0.26),
                        children=[part("Band", "Cylinder", (1.65, 1.4, 1.65), (0, h / 2 - 2.5, 0), "Paint",
                                       (0.95, 0.95, 0.92))]))
    back = skyline(rng, [(0.35, 0.34, 0.33), (0.42, 0.4, 0.38)], (8, 16), x=-45, width=(10, 20), windows=False)
    return [ground_lot((0.36, 0.34, 0.32)), group("Sheds", kids), group("Props", props), group("Far", far), back]


BUILDERS = {"Market": market, "Downtown": downtown, "Works": works}
