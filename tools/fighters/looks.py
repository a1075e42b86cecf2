"""Materials, the fighters' articulated figure and its looks (the figure re-sized and re-dressed)."""
from .output import CONTROLLER
from .skeleton import BONES, PARENT, PART_PATH, SKELETON


MATERIALS = {
    # skin
    "SkinFair": [0.96, 0.78, 0.65], "SkinTan": [0.86, 0.64, 0.48], "SkinBrown": [0.62, 0.43, 0.31],
    "SkinDark": [0.42, 0.29, 0.21],
    # hair
    "HairBlack": [0.09, 0.08, 0.07], "HairBrown": [0.32, 0.2, 0.12], "HairGrey": [0.62, 0.62, 0.64],
    "HairPink": [0.96, 0.3, 0.66],
    # cloth
    "JacketBlue": [0.16, 0.36, 0.8], "Denim": [0.25, 0.33, 0.5], "TeeWhite": [0.93, 0.93, 0.9],
    "SneakerWhite": [0.9, 0.9, 0.92], "VestRed": [0.8, 0.14, 0.12], "Khaki": [0.36, 0.33, 0.25],
    "BootBrown": [0.3, 0.2, 0.12], "TopGreen": [0.22, 0.74, 0.32], "LeatherBlack": [0.13, 0.13, 0.15],
    "SuitCharcoal": [0.17, 0.17, 0.2], "ShirtWhite": [0.95, 0.95, 0.95], "ShoeBlack": [0.07, 0.07, 0.08],
    "BeltBrown": [0.22, 0.14, 0.08], "ClothGrey": [0.5, 0.5, 0.52],
    # the wider roster: each kind its own top colour, so it reads at phone size
    "SkinPale": [1.0, 0.86, 0.78], "SkinOlive": [0.78, 0.6, 0.42],
    "HairGinger": [0.78, 0.36, 0.12], "HairBlond": [0.98, 0.88, 0.42], "HairWhite": [0.96, 0.96, 0.98],
    "HairSilver": [0.78, 0.8, 0.86],
    "TopViolet": [0.56, 0.2, 0.78], "TightsWhite": [0.92, 0.9, 0.95], "TankOlive": [0.33, 0.38, 0.16],
    "CargoBrown": [0.3, 0.23, 0.17], "TopYellow": [0.98, 0.82, 0.12], "ShortsBlack": [0.1, 0.1, 0.12],
    "LeatherBrown": [0.42, 0.24, 0.11], "GiWhite": [0.97, 0.97, 0.93], "HoodTeal": [0.08, 0.55, 0.56],
    "SingletOrange": [0.98, 0.45, 0.08], "CoatRose": [0.86, 0.44, 0.56], "CamoGrey": [0.36, 0.4, 0.32],
    "TrackCrimson": [0.72, 0.05, 0.16], "OverallNavy": [0.12, 0.2, 0.48], "ShadesBlack": [0.03, 0.03, 0.04],
    "CapCyan": [0.2, 0.85, 0.95],
    # the fighter still to come, a shadow in the character menu
    "Silhouette": [0.05, 0.05, 0.08],
}


def material_path(name):
    return "materials/fighters/" + name


def materials(b):
    for name, rgb in MATERIALS.items():
        b.write(material_path(name), {"baseColor": rgb + [1]})


# mesh, size, offset and material of each part of the base figure (an athletic man)
BASE_LOOK = {
    "Hips": ("Box", [0.32, 0.2, 0.2], [0, -0.03, 0], "Denim"),
    "Belt": ("Box", [0.34, 0.05, 0.22], [0, 0, 0], "BeltBrown"),
    "Spine": ("Box", [0.3, 0.22, 0.19], [0, 0.1, 0], "TeeWhite"),
    "Chest": ("Box", [0.42, 0.32, 0.24], [0, 0.14, 0], "ClothGrey"),
    "Head": ("Sphere", [0.21, 0.25, 0.23], [0, 0.12, 0.01], "SkinTan"),
    "Hair": ("Box", [0.22, 0.07, 0.22], [0, 0, 0], "HairBrown"),
    "UpperArm": ("Capsule", [0.13, 0.32, 0.13], [0, -0.14, 0], "ClothGrey"),
    "LowerArm": ("Capsule", [0.11, 0.29, 0.11], [0, -0.125, 0], "SkinTan"),
    "Hand": ("Sphere", [0.1, 0.11, 0.1], [0, -0.05, 0], "SkinTan"),
    "UpperLeg": ("Capsule", [0.17, 0.47, 0.17], [0, -0.215, 0], "Denim"),
    "LowerLeg": ("Capsule", [0.14, 0.46, 0.14], [0, -0.21, 0], "Denim"),
    "Foot": ("Box", [0.11, 0.08, 0.25], [0, -0.03, 0.05], "ShoeBlack"),
}
DECORATION_AT = {"Hair": [0, 0.23, -0.01], "Belt": [0, 0.06, 0]}


def part_kind(part):
    for k in ("UpperArm", "LowerArm", "Hand", "UpperLeg", "LowerLeg", "Foot"):
        if part.startswith(k) and part[len(k):] in ("L", "R"):
            return k
    return part


def renderer(part, look):
    mesh, size, offset, mat = look[part_kind(part)]
    return {"type": "MeshRenderer", "mesh": mesh, "size": size, "offset": offset, "material": material_path(mat)}


def figure(b):
    nodes = {}
    for bone, parent, rest in SKELETON:
        nodes[bone] = {"name": bone, "position": list(rest), "components": [renderer(bone, BASE_LOOK)]}
    for deco in ("Hair", "Belt"):
        nodes[deco] = {"name": deco, "position": DECORATION_AT[deco], "components": [renderer(deco, BASE_LOOK)]}
    nodes["LeftHandWeaponHolder"] = {"name": "LeftHandWeaponHolder", "position": [0, -0.08, 0]}
    nodes["RightHandWeaponHolder"] = {"name": "RightHandWeaponHolder", "position": [0, -0.08, 0]}
    tree = dict(PARENT)
    tree.update({"Hair": "Head", "Belt": "Hips", "LeftHandWeaponHolder": "HandL", "RightHandWeaponHolder": "HandR"})
    root = None
    for name in list(BONES) + ["Belt", "Hair", "LeftHandWeaponHolder", "RightHandWeaponHolder"]:
        parent = tree[name]
        if parent is None:
            root = nodes[name]
        else:
            nodes[parent].setdefault("children", []).append(nodes[name])
    # Child 1: the glow a fighter stands in while the character menu shows it.
    # Off in the template, so in a level nobody ever sees it.
    showcase = {"name": "Showcase", "active": False, "children": [
        {"name": "Glow", "position": [0, 0.012, 0], "components": [
            {"type": "MeshRenderer", "mesh": "Disc", "size": [1.5, 1, 1.5], "material": "materials/effects/ShowcaseGlow"}]},
        {"name": "Core", "position": [0, 0.018, 0], "components": [
            {"type": "MeshRenderer", "mesh": "Disc", "size": [0.9, 1, 0.9], "material": "materials/effects/ShowcaseCore"}]}]}
    b.write("materials/effects/ShowcaseGlow", {"baseColor": [1, 0.55, 0.1, 0.45], "emissive": [1, 0.45, 0.05],
                                             "transparent": True, "unlit": True, "softness": 1})
    b.write("materials/effects/ShowcaseCore", {"baseColor": [1, 0.85, 0.5, 0.35], "emissive": [1, 0.75, 0.4],
                                             "transparent": True, "unlit": True, "softness": 1})
    b.write("Models/Figure", {
        "comment": "The fighters' articulated figure: the animator and the clip-event bridge on the model object, "
                   "one shape per bone in its rest pose (faces +z, +x is its right), then the menu's showcase glow "
                   "(off). The looks re-dress it.",
        "name": "Figure",
        "components": [{"type": "Animator", "controller": CONTROLLER}, {"type": "AnimationEvents"}],
        "children": [root, showcase]})


def look_template(b, name, comment, scale, parts):
    """A look: the base figure re-sized and re-dressed part by part."""
    fields = {}
    for part in ["Hips", "Belt", "Spine", "Chest", "Head", "Hair"] + \
            [k + s for k in ("UpperArm", "LowerArm", "Hand", "UpperLeg", "LowerLeg", "Foot") for s in "LR"]:
        kind = part_kind(part)
        if kind not in parts:
            continue
        base = BASE_LOOK[kind]
        size, offset, mat = parts[kind]
        prefix = PART_PATH[part] + "/MeshRenderer."
        if size is not None and size != base[1]:
            fields[prefix + "size"] = size
        if offset is not None and offset != base[2]:
            fields[prefix + "offset"] = offset
        if mat is not None and mat != base[3]:
            fields[prefix + "material"] = material_path(mat)
    node = {"comment": comment, "template": "Models/Figure", "name": name}
    if scale != 1:
        node["scale"] = [scale, scale, scale]
    node["fields"] = fields
    b.write("Models/" + name, node)
    return "Models/" + name


PART_KINDS = ("Chest", "Spine", "Hips", "Belt", "Head", "Hair", "UpperArm", "LowerArm", "Hand", "UpperLeg", "LowerLeg",
              "Foot")

# The looks, each a row: the name (the template is Models/<name>), its scale, what it is,
# and per kind of part (a side's limbs are dressed alike) a (size, offset, material)
# where None keeps the base figure's.
LOOKS = [
    {"name": "Rico", "scale": 1.0,
     "comment": "Rico: a street brawler, blue jacket over a white tee, jeans, white sneakers.",
     "parts": {
         "Chest": ([0.43, 0.32, 0.25], None, "JacketBlue"),
         "Spine": (None, None, "TeeWhite"),
         "UpperArm": ([0.135, 0.32, 0.135], None, "JacketBlue"),
         "LowerArm": (None, None, "SkinTan"),   # sleeves pushed up
         "Hand": (None, None, "SkinTan"),
         "Head": (None, None, "SkinTan"),
         "Hair": ([0.225, 0.08, 0.23], [0, 0, 0], "HairBrown"),
         "Hips": (None, None, "Denim"), "UpperLeg": (None, None, "Denim"), "LowerLeg": (None, None, "Denim"),
         "Foot": ([0.12, 0.09, 0.26], None, "SneakerWhite"),
     }},
    {"name": "Thug", "scale": 1.04,
     "comment": "A thug: stocky and thick-armed, red vest on bare arms, khaki trousers, a dark beanie.",
     "parts": {
         "Chest": ([0.52, 0.34, 0.3], [0, 0.14, 0.01], "VestRed"),
         "Spine": ([0.42, 0.24, 0.29], [0, 0.1, 0.02], "VestRed"),
         "Hips": ([0.38, 0.21, 0.24], None, "Khaki"),
         "Belt": ([0.4, 0.05, 0.26], None, "BeltBrown"),
         "Head": ([0.23, 0.25, 0.24], None, "SkinBrown"),
         "Hair": ([0.245, 0.1, 0.25], [0, -0.035, 0], "HairBlack"),   # a dark beanie
         "UpperArm": ([0.17, 0.32, 0.17], None, "SkinBrown"),
         "LowerArm": ([0.145, 0.29, 0.145], None, "SkinBrown"),
         "Hand": ([0.12, 0.12, 0.12], None, "SkinBrown"),
         "UpperLeg": ([0.2, 0.47, 0.2], None, "Khaki"),
         "LowerLeg": ([0.17, 0.46, 0.17], None, "Khaki"),
         "Foot": ([0.13, 0.1, 0.27], None, "BootBrown"),
     }},
    {"name": "Punk", "scale": 0.95,
     "comment": "A punk: slim and quick, green crop top, black leather trousers and boots, a pink crest of hair.",
     "parts": {
         "Chest": ([0.36, 0.28, 0.21], [0, 0.15, 0], "TopGreen"),
         "Spine": ([0.25, 0.21, 0.16], None, "SkinFair"),   # bare midriff
         "Hips": ([0.31, 0.2, 0.19], None, "LeatherBlack"),
         "Belt": ([0.32, 0.04, 0.2], None, "TopGreen"),
         "Head": ([0.19, 0.23, 0.21], None, "SkinFair"),
         "Hair": ([0.06, 0.15, 0.24], [0, 0.03, 0], "HairPink"),
         "UpperArm": ([0.1, 0.31, 0.1], None, "SkinFair"),
         "LowerArm": ([0.085, 0.28, 0.085], None, "SkinFair"),
         "Hand": ([0.085, 0.095, 0.085], None, "SkinFair"),
         "UpperLeg": ([0.15, 0.47, 0.15], None, "LeatherBlack"),
         "LowerLeg": ([0.12, 0.46, 0.12], None, "LeatherBlack"),
         "Foot": ([0.1, 0.1, 0.23], None, "LeatherBlack"),
     }},
    {"name": "Vera", "scale": 0.97,
     "comment": "Vera: a slim kicker in a violet zip top, white tights, a long black ponytail.",
     "parts": {
         "Chest": ([0.37, 0.29, 0.22], [0, 0.15, 0], "TopViolet"),
         "Spine": ([0.26, 0.21, 0.17], None, "TopViolet"),
         "Hips": ([0.31, 0.2, 0.2], None, "TightsWhite"),
         "Belt": ([0.32, 0.04, 0.21], None, "TopViolet"),
         "Head": ([0.19, 0.23, 0.21], None, "SkinBrown"),
         "Hair": ([0.2, 0.34, 0.09], [0, -0.13, -0.12], "HairBlack"),   # the ponytail down her back
         "UpperArm": ([0.1, 0.31, 0.1], None, "TopViolet"),
         "LowerArm": ([0.085, 0.28, 0.085], None, "SkinBrown"),
         "Hand": ([0.085, 0.095, 0.085], None, "SkinBrown"),
         "UpperLeg": ([0.15, 0.47, 0.15], None, "TightsWhite"),
         "LowerLeg": ([0.12, 0.46, 0.12], None, "TightsWhite"),
         "Foot": ([0.1, 0.09, 0.23], None, "TopViolet"),
     }},
    {"name": "Bruno", "scale": 1.07,
     "comment": "Bruno: broad and heavy, an olive tank top on bare arms, brown cargo trousers, a ginger beard.",
     "parts": {
         "Chest": ([0.56, 0.36, 0.32], [0, 0.13, 0.01], "TankOlive"),
         "Spine": ([0.48, 0.25, 0.31], [0, 0.1, 0.02], "TankOlive"),
         "Hips": ([0.42, 0.22, 0.26], None, "CargoBrown"),
         "Belt": ([0.44, 0.05, 0.28], None, "ShoeBlack"),
         "Head": ([0.23, 0.25, 0.24], None, "SkinPale"),
         "Hair": ([0.21, 0.13, 0.1], [0, -0.17, 0.1], "HairGinger"),   # a beard, the head shaved
         "UpperArm": ([0.19, 0.33, 0.19], None, "SkinPale"),
         "LowerArm": ([0.16, 0.3, 0.16], None, "SkinPale"),
         "Hand": ([0.13, 0.13, 0.13], None, "SkinPale"),
         "UpperLeg": ([0.22, 0.47, 0.22], None, "CargoBrown"),
         "LowerLeg": ([0.19, 0.46, 0.19], None, "CargoBrown"),
         "Foot": ([0.14, 0.1, 0.28], None, "BootBrown"),
     }},
    {"name": "Jax", "scale": 0.93,
     "comment": "Jax: light and wiry, a yellow vest, black shorts over bare shins, bleached spiky hair.",
     "parts": {
         "Chest": ([0.38, 0.3, 0.22], None, "TopYellow"),
         "Spine": ([0.27, 0.21, 0.17], None, "TopYellow"),
         "Hips": ([0.3, 0.2, 0.19], None, "ShortsBlack"),
         "Belt": ([0.31, 0.04, 0.2], None, "TopYellow"),
         "Head": ([0.2, 0.24, 0.22], None, "SkinDark"),
         "Hair": ([0.2, 0.14, 0.2], [0, 0.03, 0], "HairBlond"),
         "UpperArm": ([0.11, 0.31, 0.11], None, "SkinDark"),
         "LowerArm": ([0.095, 0.28, 0.095], None, "SkinDark"),
         "Hand": ([0.09, 0.1, 0.09], None, "SkinDark"),
         "UpperLeg": ([0.16, 0.47, 0.16], None, "ShortsBlack"),
         "LowerLeg": ([0.11, 0.46, 0.11], None, "SkinDark"),   # bare shins under the shorts
         "Foot": ([0.11, 0.09, 0.25], None, "SneakerWhite"),
     }},
    {"name": "Bruiser", "scale": 1.1,
     "comment": "A bruiser: huge and bald, dark glasses, a brown leather jacket, black trousers.",
     "parts": {
         "Chest": ([0.6, 0.38, 0.34], [0, 0.13, 0.01], "LeatherBrown"),
         "Spine": ([0.52, 0.26, 0.33], [0, 0.1, 0.03], "LeatherBrown"),
         "Hips": ([0.46, 0.22, 0.28], None, "ShortsBlack"),
         "Belt": ([0.48, 0.05, 0.3], None, "BeltBrown"),
         "Head": ([0.24, 0.26, 0.25], None, "SkinOlive"),
         "Hair": ([0.22, 0.05, 0.06], [0, -0.1, 0.11], "ShadesBlack"),   # shades on a shaved head
         "UpperArm": ([0.21, 0.33, 0.21], None, "LeatherBrown"),
         "LowerArm": ([0.18, 0.3, 0.18], None, "LeatherBrown"),
         "Hand": ([0.14, 0.13, 0.14], None, "SkinOlive"),
         "UpperLeg": ([0.25, 0.47, 0.25], None, "ShortsBlack"),
         "LowerLeg": ([0.21, 0.46, 0.21], None, "ShortsBlack"),
         "Foot": ([0.15, 0.1, 0.29], None, "BootBrown"),
     }},
    {"name": "Blade", "scale": 0.98,
     "comment": "A blade: lean, a black leather jacket, grey trousers, a silver bob.",
     "parts": {
         "Chest": ([0.38, 0.3, 0.22], None, "LeatherBlack"),
         "Spine": ([0.28, 0.22, 0.18], None, "LeatherBlack"),
         "Hips": ([0.31, 0.2, 0.19], None, "ClothGrey"),
         "Belt": ([0.32, 0.05, 0.2], None, "HairSilver"),
         "Head": ([0.19, 0.23, 0.21], None, "SkinPale"),
         "Hair": ([0.23, 0.16, 0.23], [0, -0.04, -0.01], "HairSilver"),
         "UpperArm": ([0.11, 0.31, 0.11], None, "LeatherBlack"),
         "LowerArm": ([0.095, 0.28, 0.095], None, "LeatherBlack"),
         "Hand": ([0.09, 0.1, 0.09], None, "SkinPale"),
         "UpperLeg": ([0.15, 0.47, 0.15], None, "ClothGrey"),
         "LowerLeg": ([0.12, 0.46, 0.12], None, "ClothGrey"),
         "Foot": ([0.1, 0.09, 0.24], None, "ShoeBlack"),
     }},
    {"name": "Kicker", "scale": 1.0,
     "comment": "A kicker: all in white, a black belt, bare feet, a black topknot.",
     "parts": {
         "Chest": ([0.44, 0.32, 0.25], None, "GiWhite"),
         "Spine": ([0.32, 0.22, 0.2], None, "GiWhite"),
         "Hips": ([0.33, 0.21, 0.21], None, "GiWhite"),
         "Belt": ([0.35, 0.06, 0.23], None, "ShoeBlack"),
         "Head": ([0.2, 0.24, 0.22], None, "SkinTan"),
         "Hair": ([0.08, 0.09, 0.08], [0, 0.04, -0.04], "HairBlack"),   # a topknot
         "UpperArm": ([0.14, 0.32, 0.14], None, "GiWhite"),
         "LowerArm": ([0.13, 0.29, 0.13], None, "GiWhite"),
         "Hand": ([0.1, 0.11, 0.1], None, "SkinTan"),
         "UpperLeg": ([0.19, 0.47, 0.19], None, "GiWhite"),
         "LowerLeg": ([0.17, 0.46, 0.17], None, "GiWhite"),
         "Foot": ([0.1, 0.07, 0.24], None, "SkinTan"),
     }},
    {"name": "Sneak", "scale": 0.82,
     "comment": "A sneak: small and quick, a teal hood up over the head, grey trousers.",
     "parts": {
         "Chest": ([0.36, 0.3, 0.22], None, "HoodTeal"),
         "Spine": ([0.28, 0.22, 0.18], None, "HoodTeal"),
         "Hips": ([0.29, 0.2, 0.19], None, "ClothGrey"),
         "Belt": ([0.3, 0.05, 0.2], None, "HoodTeal"),
         "Head": ([0.19, 0.23, 0.21], None, "SkinOlive"),
         "Hair": ([0.25, 0.24, 0.22], [0, -0.07, -0.04], "HoodTeal"),   # the hood
         "UpperArm": ([0.11, 0.31, 0.11], None, "HoodTeal"),
         "LowerArm": ([0.1, 0.28, 0.1], None, "HoodTeal"),
         "Hand": ([0.09, 0.1, 0.09], None, "SkinOlive"),
         "UpperLeg": ([0.14, 0.47, 0.14], None, "ClothGrey"),
         "LowerLeg": ([0.12, 0.46, 0.12], None, "ClothGrey"),
         "Foot": ([0.1, 0.09, 0.24], None, "SneakerWhite"),
     }},
    {"name": "Grappler", "scale": 1.06,
     "comment": "A grappler: a wide wrestler in an orange singlet, bare arms and legs, black boots, a flat-top.",
     "parts": {
         "Chest": ([0.54, 0.35, 0.31], [0, 0.13, 0.01], "SingletOrange"),
         "Spine": ([0.46, 0.25, 0.3], [0, 0.1, 0.02], "SingletOrange"),
         "Hips": ([0.42, 0.22, 0.26], None, "SingletOrange"),
         "Belt": ([0.44, 0.05, 0.28], None, "SingletOrange"),
         "Head": ([0.23, 0.25, 0.24], None, "SkinDark"),
         "Hair": ([0.23, 0.12, 0.22], [0, 0.03, 0], "HairBlack"),   # a flat-top
         "UpperArm": ([0.19, 0.33, 0.19], None, "SkinDark"),
         "LowerArm": ([0.16, 0.3, 0.16], None, "SkinDark"),
         "Hand": ([0.13, 0.13, 0.13], None, "SkinDark"),
         "UpperLeg": ([0.23, 0.47, 0.23], None, "SkinDark"),
         "LowerLeg": ([0.19, 0.46, 0.19], None, "ShoeBlack"),   # high wrestling boots
         "Foot": ([0.13, 0.1, 0.27], None, "ShoeBlack"),
     }},
    {"name": "Scavenger", "scale": 0.96,
     "comment": "A scavenger: a long rose-pink coat, grey-green trousers, a cyan cap.",
     "parts": {
         "Chest": ([0.42, 0.32, 0.25], None, "CoatRose"),
         "Spine": ([0.34, 0.24, 0.22], None, "CoatRose"),
         "Hips": ([0.38, 0.3, 0.24], [0, -0.08, 0], "CoatRose"),   # the coat's skirt over the hips
         "Belt": ([0.35, 0.05, 0.23], None, "BeltBrown"),
         "Head": ([0.2, 0.24, 0.22], None, "SkinTan"),
         "Hair": ([0.23, 0.07, 0.3], [0, -0.02, 0.03], "CapCyan"),   # a cap, the peak forward
         "UpperArm": ([0.13, 0.32, 0.13], None, "CoatRose"),
         "LowerArm": ([0.11, 0.29, 0.11], None, "CoatRose"),
         "Hand": ([0.09, 0.1, 0.09], None, "SkinTan"),
         "UpperLeg": ([0.15, 0.47, 0.15], None, "CamoGrey"),
         "LowerLeg": ([0.13, 0.46, 0.13], None, "CamoGrey"),
         "Foot": ([0.11, 0.1, 0.25], None, "BootBrown"),
     }},
    {"name": "Silhouette", "scale": 1.0,
     "comment": "The fighter still to come: a dark shape in the character menu's last slot.",
     "parts": {kind: (None, None, "Silhouette") for kind in PART_KINDS}},
    {"name": "Boss1", "scale": 1.14,
     "comment": "The first boss: a huge man in a dark suit over a white shirt, grey hair slicked back.",
     "parts": {
         "Chest": ([0.6, 0.38, 0.34], [0, 0.13, 0.01], "SuitCharcoal"),
         "Spine": ([0.5, 0.26, 0.33], [0, 0.1, 0.03], "ShirtWhite"),
         "Hips": ([0.46, 0.22, 0.28], None, "SuitCharcoal"),
         "Belt": ([0.48, 0.05, 0.3], None, "ShoeBlack"),
         "Head": ([0.25, 0.27, 0.26], None, "SkinFair"),
         "Hair": ([0.24, 0.06, 0.2], [0, -0.01, -0.03], "HairGrey"),
         "UpperArm": ([0.2, 0.33, 0.2], None, "SuitCharcoal"),
         "LowerArm": ([0.17, 0.3, 0.17], None, "SuitCharcoal"),
         "Hand": ([0.14, 0.13, 0.14], None, "SkinFair"),
         "UpperLeg": ([0.24, 0.47, 0.24], None, "SuitCharcoal"),
         "LowerLeg": ([0.2, 0.46, 0.2], None, "SuitCharcoal"),
         "Foot": ([0.14, 0.09, 0.28], None, "ShoeBlack"),
     }},
    {"name": "Boss2", "scale": 1.08,
     "comment": "The second boss: tall, a crimson tracksuit top to toe, white hair in a high bun.",
     "parts": {
         "Chest": ([0.42, 0.31, 0.24], [0, 0.15, 0], "TrackCrimson"),
         "Spine": ([0.3, 0.22, 0.19], None, "TrackCrimson"),
         "Hips": ([0.33, 0.21, 0.21], None, "TrackCrimson"),
         "Belt": ([0.34, 0.04, 0.22], None, "TightsWhite"),
         "Head": ([0.19, 0.23, 0.21], None, "SkinDark"),
         "Hair": ([0.13, 0.16, 0.13], [0, 0.06, -0.03], "HairWhite"),   # the bun
         "UpperArm": ([0.12, 0.32, 0.12], None, "TrackCrimson"),
         "LowerArm": ([0.1, 0.29, 0.1], None, "TrackCrimson"),
         "Hand": ([0.09, 0.1, 0.09], None, "SkinDark"),
         "UpperLeg": ([0.16, 0.48, 0.16], None, "TrackCrimson"),
         "LowerLeg": ([0.13, 0.47, 0.13], None, "TrackCrimson"),
         "Foot": ([0.11, 0.09, 0.25], None, "SneakerWhite"),
     }},
    {"name": "Boss3", "scale": 1.2,
     "comment": "The third boss: a giant in navy overalls on bare arms, bald, a great black beard.",
     "parts": {
         "Chest": ([0.64, 0.4, 0.36], [0, 0.13, 0.01], "OverallNavy"),
         "Spine": ([0.56, 0.28, 0.35], [0, 0.1, 0.03], "OverallNavy"),
         "Hips": ([0.5, 0.23, 0.3], None, "OverallNavy"),
         "Belt": ([0.52, 0.05, 0.32], None, "TopYellow"),
         "Head": ([0.25, 0.27, 0.26], None, "SkinBrown"),
         "Hair": ([0.23, 0.15, 0.11], [0, -0.18, 0.1], "HairBlack"),   # the beard
         "UpperArm": ([0.22, 0.34, 0.22], None, "SkinBrown"),
         "LowerArm": ([0.19, 0.31, 0.19], None, "SkinBrown"),
         "Hand": ([0.15, 0.14, 0.15], None, "SkinBrown"),
         "UpperLeg": ([0.26, 0.47, 0.26], None, "OverallNavy"),
         "LowerLeg": ([0.22, 0.46, 0.22], None, "OverallNavy"),
         "Foot": ([0.16, 0.11, 0.3], None, "BootBrown"),
     }},
]


def looks(b):
    """Look name -> template path."""
    return {row["name"]: look_template(b, row["name"], row["comment"], row["scale"], row["parts"]) for row in LOOKS}
