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
]


def looks(b):
    """Look name -> template path."""
    return {row["name"]: look_template(b, row["name"], row["comment"], row["scale"], row["parts"]) for row in LOOKS}
