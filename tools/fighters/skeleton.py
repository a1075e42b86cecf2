"""The skeleton: rest positions shared by every look, so one set of clips fits all."""

HIPS_HEIGHT = 0.95
SKELETON = [
    # name, parent, rest position in the parent
    ("Hips", None, (0, HIPS_HEIGHT, 0)),
    ("Spine", "Hips", (0, 0.1, 0)),
    ("Chest", "Spine", (0, 0.2, 0)),
    ("Head", "Chest", (0, 0.27, 0)),
    ("UpperArmL", "Chest", (-0.2, 0.17, 0)),
    ("LowerArmL", "UpperArmL", (0, -0.28, 0)),
    ("HandL", "LowerArmL", (0, -0.25, 0)),
    ("UpperArmR", "Chest", (0.2, 0.17, 0)),
    ("LowerArmR", "UpperArmR", (0, -0.28, 0)),
    ("HandR", "LowerArmR", (0, -0.25, 0)),
    ("UpperLegL", "Hips", (-0.1, -0.04, 0)),
    ("LowerLegL", "UpperLegL", (0, -0.43, 0)),
    ("FootL", "LowerLegL", (0, -0.42, 0)),
    ("UpperLegR", "Hips", (0.1, -0.04, 0)),
    ("LowerLegR", "UpperLegR", (0, -0.43, 0)),
    ("FootR", "LowerLegR", (0, -0.42, 0)),
]
BONES = [b[0] for b in SKELETON]
PARENT = {b[0]: b[1] for b in SKELETON}
REST = {b[0]: b[2] for b in SKELETON}
THIGH, SHIN, SOLE = 0.43, 0.42, 0.06
# Points at the ends of limbs, in the bone's space, for the reach check.
FIST = (0, -0.1, 0)
TOE = (0, -0.05, 0.15)
HEEL = (0, -0.05, -0.04)


def mirror_name(bone):
    if bone.endswith("L"):
        return bone[:-1] + "R"
    if bone.endswith("R"):
        return bone[:-1] + "L"
    return bone



def _part_paths():
    paths = {}
    for bone, parent, _ in SKELETON:
        paths[bone] = bone if parent is None else paths[parent] + "/" + bone
    paths["Hair"] = paths["Head"] + "/Hair"
    paths["Belt"] = paths["Hips"] + "/Belt"
    paths["LeftHandWeaponHolder"] = paths["HandL"] + "/LeftHandWeaponHolder"
    paths["RightHandWeaponHolder"] = paths["HandR"] + "/RightHandWeaponHolder"
    return paths


# Where each part of the figure sits, from the figure's root.
PART_PATH = _part_paths()
