"""Moves: the attack, reaction and grab sets, each a row of a table below, and the
code that turns the rows into the files the fighters point at."""
from .clips.grabs import GRAB_GROUND_AT, GRAB_STANDING_AT
from .output import MOVES

FACE, BODY, LEGS, GROUND, JUMP = "FaceAttack", "BoddyAttack", "LegAttack", "GroundAttack", "JumpAttack"

# ---- attack sets ----
# A blow: (clip, what it is aimed at, hit height, reach, half height of the hit box[, how]),
# where `how` may say powered, down (knocks him down), speed and mirror (the other hand or leg).
JAB = ("Jab", FACE, 1.6, 1.1, 0.45)
CROSS = ("Cross", FACE, 1.6, 1.15, 0.45)
BODY_HOOK = ("BodyHook", BODY, 1.2, 0.95, 0.5)
HOOK_R = ("HookR", FACE, 1.6, 1.0, 0.5)
LOW_KICK_R = ("LowKickR", LEGS, 0.6, 1.1, 0.55)
FRONT_KICK_R = ("FrontKickR", BODY, 1.05, 1.15, 0.5)
KNEE = ("KneeR", BODY, 1.1, 0.9, 0.5)
DOUBLE_HAMMER = ("DoubleHammer", FACE, 1.4, 1.05, 0.5, {"down": True, "speed": 0.95})
AXE_KICK = ("AxeKick", FACE, 1.45, 1.05, 0.5, {"down": True})

# The set's path under moves/ (its last part names it), whether it is a combo (its blows
# in order) or thrown in no order, what it is, and its blows.
ATTACK_SETS = [
    ("punches/JabCross", True, "Jab, cross, a powered left hook to end it.",
     [JAB, CROSS, ("HookL", FACE, 1.6, 1.0, 0.5, {"powered": True})]),
    ("punches/HookUppercut", True, "Right hook, left hook, an uppercut that floors him.",
     [HOOK_R, ("HookL", FACE, 1.6, 1.0, 0.5), ("UppercutR", FACE, 1.65, 0.95, 0.55, {"down": True})]),
    ("punches/BodyShots", True, "Jab upstairs, a hook downstairs, a powered elbow.",
     [JAB, BODY_HOOK, ("ElbowR", FACE, 1.55, 0.9, 0.45, {"powered": True})]),
    ("punches/FourPiece", True, "Double jab, cross, left uppercut knocking him down.",
     [JAB, ("JabDouble", FACE, 1.6, 1.1, 0.45), CROSS, ("UppercutL", FACE, 1.65, 0.95, 0.55, {"down": True})]),
    ("punches/Brawler", False, "A street fighter's punches, thrown in no order.",
     [JAB, CROSS, HOOK_R, BODY_HOOK]),
    ("punches/Haymakers", True, "A big man's two swings: a slow hook and an uppercut that floors.",
     [("HookR", FACE, 1.6, 1.05, 0.5, {"powered": True, "speed": 0.9}),
      ("UppercutR", FACE, 1.65, 1.0, 0.55, {"down": True, "speed": 0.85})]),
    # The new fighters' and kinds' own sets, the same blows in other orders and tempos.
    ("punches/Flurry", True, "Quick hands: jab, doubled jab, a hook to the ribs, a powered left hook.",
     [JAB, ("JabDouble", FACE, 1.6, 1.1, 0.45), BODY_HOOK, ("HookL", FACE, 1.6, 1.0, 0.5, {"powered": True})]),
    ("punches/Sledge", True, "A strong man's slow three: a powered hook, a powered elbow, an uppercut that floors.",
     [("HookR", FACE, 1.6, 1.05, 0.5, {"powered": True, "speed": 0.85}),
      ("ElbowR", FACE, 1.55, 0.9, 0.45, {"powered": True, "speed": 0.9}),
      ("UppercutR", FACE, 1.65, 1.0, 0.55, {"down": True, "speed": 0.85})]),
    ("punches/Rapid", True, "Light and fast: jab, doubled jab, a quick cross, a sharp uppercut that floors.",
     [("Jab", FACE, 1.6, 1.1, 0.45, {"speed": 1.05}), ("JabDouble", FACE, 1.6, 1.1, 0.45),
      ("Cross", FACE, 1.6, 1.15, 0.45, {"speed": 1.1}),
      ("UppercutL", FACE, 1.65, 0.95, 0.55, {"down": True, "speed": 1.05})]),
    ("punches/Pokes", True, "A short burst: one jab and a sharp uppercut that floors, then away.",
     [("Jab", FACE, 1.6, 1.1, 0.45, {"speed": 1.05}), ("UppercutL", FACE, 1.65, 0.95, 0.55, {"down": True, "speed": 1.05})]),
    ("punches/Wrecking", True, "A giant's swings: left and right hooks, both powered, and a double hammer that "
     "floors.",
     [("HookL", FACE, 1.6, 1.0, 0.5, {"powered": True, "speed": 0.9}),
      ("HookR", FACE, 1.6, 1.05, 0.5, {"powered": True, "speed": 0.85}), DOUBLE_HAMMER]),
    ("punches/Clubber", True, "Two blows from a big man: a slow powered hook, then a double hammer that floors.",
     [("HookR", FACE, 1.6, 1.05, 0.5, {"powered": True, "speed": 0.85}), DOUBLE_HAMMER]),
    ("punches/Grinder", True, "Close work: two hooks to the body and a powered elbow.",
     [BODY_HOOK, BODY_HOOK, ("ElbowR", FACE, 1.55, 0.9, 0.45, {"powered": True, "speed": 0.95})]),
    ("kicks/Scissors", True, "A kicker's three: left low kick, left push kick, a quick side kick that floors.",
     [("LowKickL", LEGS, 0.6, 1.1, 0.55), ("FrontKickL", BODY, 1.1, 1.15, 0.5),
      ("SideKick", BODY, 1.15, 1.4, 0.5, {"down": True, "speed": 1.1})]),
    ("kicks/Stampede", True, "Heavy legs: a slow knee, a slow push kick, a side kick that floors.",
     [("KneeR", BODY, 1.1, 0.9, 0.5, {"speed": 0.9}), ("FrontKickR", BODY, 1.05, 1.15, 0.5, {"speed": 0.95}),
      ("SideKick", BODY, 1.15, 1.4, 0.5, {"down": True, "speed": 0.85})]),
    ("kicks/Snap", True, "Light feet: a low kick, a push kick, a fast powered roundhouse to the ribs.",
     [LOW_KICK_R, ("FrontKickL", BODY, 1.1, 1.15, 0.5),
      ("RoundhouseL", BODY, 1.25, 1.2, 0.55, {"powered": True, "speed": 1.2})]),
    ("kicks/Tornado", True, "Turning kicks: a push kick, a powered roundhouse to the ribs, a roundhouse to the head "
     "that floors.",
     [("FrontKickL", BODY, 1.1, 1.15, 0.5), ("RoundhouseL", BODY, 1.25, 1.2, 0.55, {"powered": True, "speed": 1.05}),
      ("RoundhouseR", FACE, 1.55, 1.05, 0.55, {"down": True, "speed": 1.05})]),
    ("kicks/HighLine", True, "Low, middle, high: a left low kick, a right push kick, an axe kick that floors.",
     [("LowKickL", LEGS, 0.6, 1.1, 0.55), FRONT_KICK_R, AXE_KICK]),
    ("kicks/FrontRound", True, "Two push kicks and a roundhouse to the head that floors him.",
     [("FrontKickL", BODY, 1.1, 1.15, 0.5), FRONT_KICK_R, ("RoundhouseR", FACE, 1.55, 1.05, 0.55, {"down": True})]),
    ("kicks/LowHigh", True, "Two low kicks, then a powered roundhouse to the ribs.",
     [LOW_KICK_R, ("LowKickL", LEGS, 0.6, 1.1, 0.55), ("RoundhouseL", BODY, 1.25, 1.2, 0.55, {"powered": True})]),
    ("kicks/KneeDrive", True, "Two knees to the body and a side kick that floors him.",
     [KNEE, KNEE, ("SideKick", BODY, 1.15, 1.4, 0.5, {"down": True})]),
    ("kicks/Street", False, "Kicks thrown in no order.",
     [LOW_KICK_R, FRONT_KICK_R, KNEE]),
    ("rear/BackPunch", False, "Blows to the man behind: a rear elbow or a spinning back fist.",
     [("BackElbow", FACE, 1.5, 0.9, 0.5), ("BackFist", FACE, 1.6, 1.0, 0.45)]),
    ("rear/BackKick", False, "Kicks to the man behind: a back kick or a spinning heel.",
     [("BackKick", BODY, 1.1, 1.25, 0.5, {"powered": True}), ("SpinHeel", FACE, 1.55, 1.1, 0.5, {"down": True})]),
    ("air/JumpPunch", False, "Punches from the air, either hand.",
     [("JumpPunch", JUMP, 1.6, 1.1, 0.6), ("JumpPunch", JUMP, 1.6, 1.1, 0.6, {"mirror": True})]),
    ("air/JumpKick", False, "Flying kicks, either leg.",
     [("JumpKick", JUMP, 1.4, 1.2, 0.6), ("JumpKick", JUMP, 1.4, 1.2, 0.6, {"mirror": True})]),
    ("ground/GroundPunch", False, "Punches on a man lying in front.",
     [("GroundPunch", GROUND, 0.3, 1.1, 0.6), ("GroundHammer", GROUND, 0.3, 1.05, 0.6, {"powered": True})]),
    ("ground/GroundKick", False, "Kicks on a man lying in front.",
     [("Stomp", GROUND, 0.3, 1.0, 0.6, {"powered": True}), ("GroundKick", GROUND, 0.35, 1.1, 0.6)]),
]

# ---- reaction sets ----
# Name (the set is moves/reactions/<name>), the speeds of the light-blow, heavy-blow and
# dodge clips, whether light blows barely rock him (a big man), and what it is.
REACTION_SETS = [
    ("Male", 1.0, 1.0, 1.0, False, "How a man of ordinary build takes blows, dodges and dies."),
    ("Female", 1.12, 1.05, 1.2, False, "A lighter build: the same reactions, quicker; quicker dodges too."),
    ("Heavy", 1.0, 1.0, 0.9, True, "A big man: light blows barely rock him; his dodges are slower."),
]

REACTION_LISTS = ["_leftFaceWeak", "_rightFaceWeak", "_leftFaceHeavy", "_rightFaceHeavy",
                  "_leftBodyWeak", "_rightBodyWeak", "_leftBodyHeavy", "_rightBodyHeavy",
                  "_leftLegWeak", "_rightLegWeak", "_leftLegHeavy", "_rightLegHeavy",
                  "_ground", "_leftFaceEskiv", "_rightFaceEskiv", "_diesGround", "_diesStandingUp", "_diesStand"]

# ---- grab sets ----
# A step of a hold: the holder's clip, the held man's, when the blow lands (s), and the
# clips each goes back to between steps (none after the last step or an escape).
GRAB_STEPS = {
    "knee": ("GrabKnee", "HeldHitBody", 1.05, "GrabHold", "Held"),
    "punch": ("GrabBodyPunch", "HeldHitBody", 1.05, "GrabHold", "Held"),
    "butt": ("GrabHeadbutt", "HeldHitFace", 1.5, "GrabHold", "Held"),
    "elbow": ("GrabElbow", "HeldHitJaw", 1.5, "GrabHold", "Held"),
    "finish": ("GrabUppercut", "HeldLaunch", 1.5, None, None),
    "escape": ("GrabShoved", "GrabBreak", 1.2, None, None),
    "pin_r": ("GroundGrabPunchR", "PinnedHit", 0.3, "GroundHold", "Lying"),
    "pin_l": ("GroundGrabPunchL", "PinnedHit", 0.3, "GroundHold", "Lying"),
    "last": ("GroundGrabPunchRise", "PinnedHit", 0.3, None, None),
    "hammer": ("GroundGrabHammer", "PinnedHitHammer", 0.3, "GroundHold", "Lying"),
    "drop": ("GroundGrabElbow", "PinnedHitElbow", 0.3, None, None),
    "bucked": ("GroundShoved", "PinnedBreak", 0.3, None, None),
}
# Where the held man is: how far in front of the holder he stands, or lies.
GRAB_AT = {"standing": GRAB_STANDING_AT, "ground": GRAB_GROUND_AT}
# Path under moves/, standing or on the ground, when the hold lets go (s), its steps,
# the escape from it, and what it is.
GRAB_SETS = [
    ("grabs/Clinch", "standing", 0.9, ["knee", "knee", "butt", "finish"], "escape",
     "Held by the collar: two knees, a headbutt, an uppercut to send him off."),
    ("grabs/Headbutts", "standing", 0.8, ["butt", "butt", "finish"], "escape",
     "Held by the collar: two headbutts and an uppercut."),
    ("grabs/BodyBlows", "standing", 0.9, ["punch", "punch", "elbow", "finish"], "escape",
     "Held by the collar: two punches to the stomach, an elbow across the jaw, an uppercut."),
    ("grabs/GroundPound", "ground", 0.9, ["pin_r", "pin_l", "last"], "bucked",
     "Astride a man on the floor, punching down into his chest, right, left, right."),
    ("grabs/GroundElbow", "ground", 1.0, ["hammer", "hammer", "drop"], "bucked",
     "Astride a man on the floor: two double-fisted hammers and an elbow dropped on his chest."),
]


def clip_ref(b, name, speed=1.0, mirror=False):
    if name not in b.clips:
        raise SystemExit("no clip " + name)
    return {"_animation": b.clips[name].path, "_animationSpeed": speed, "_mirrorAnimation": mirror}


# The side of the victim a blow lands on: a left-hand or left-foot blow of a man facing
# you arrives on your right, a right-hand one on your left.
def landing_side(b, clip, mirror=False):
    bone, _, behind = b.strikes[clip]
    left_limb = bone.endswith("L")
    if behind:  # the man there faces the same way as the striker's back
        left_limb = not left_limb
    if mirror:
        left_limb = not left_limb
    return "Right" if left_limb else "Left"


def blow(b, clip, kind, height, reach, half_height=0.5, how=None):
    how = how or {}
    speed, mirror = how.get("speed", 1.0), how.get("mirror", False)
    return {"Attack": clip_ref(b, clip, speed, mirror), "_attackType": kind,
            "_attackDirection": landing_side(b, clip, mirror), "_hitPosition": height,
            "_poweredAttack": how.get("powered", False), "_knockDown": how.get("down", False),
            "CollSize": [reach, half_height], "_customReactions": []}


def add_set(b, path, s):
    b.move_sets[MOVES + "/" + path] = s
    b.write(MOVES + "/" + path, s)
    return MOVES + "/" + path


def attack_sets(b):
    """Set name -> resource path, for the roster's move lists."""
    sets = {}
    for path, combo, comment, blows in ATTACK_SETS:
        s = {"comment": comment, "_comboStyle": combo, "_attacks": [blow(b, *row) for row in blows]}
        sets[path.rsplit("/", 1)[1]] = add_set(b, path, s)
    return sets


def reaction_set(b, path, comment, weak=1.0, heavy=1.0, dodge=1.0, stiff=False):
    face = ["HitFaceStiff"] if stiff else ["HitFaceWeak"]
    body = ["HitBodyStiff"] if stiff else ["HitBodyWeak"]
    lists = {}
    for side, s in (("left", "L"), ("right", "R")):
        lists["_%sFaceWeak" % side] = [clip_ref(b, c + s, weak) for c in face] + [clip_ref(b, "HitFaceSnap", weak)]
        lists["_%sFaceHeavy" % side] = [clip_ref(b, "HitFaceHeavy" + s, heavy)]
        lists["_%sBodyWeak" % side] = [clip_ref(b, c + s, weak) for c in body]
        lists["_%sBodyHeavy" % side] = [clip_ref(b, "HitBodyHeavy" + s, heavy)]
        lists["_%sLegWeak" % side] = [clip_ref(b, "HitLegWeak" + s, weak)]
        lists["_%sLegHeavy" % side] = [clip_ref(b, "HitLegHeavy" + s, heavy)]
        lists["_%sFaceEskiv" % side] = [clip_ref(b, "Dodge" + side.capitalize(), dodge)]
    lists["_ground"] = [clip_ref(b, "HitGround", heavy)]
    lists["_diesGround"] = [clip_ref(b, "DieGround")]
    lists["_diesStandingUp"] = [clip_ref(b, "DieStandingUp")]
    lists["_diesStand"] = [clip_ref(b, "DieStand")]
    s = {"comment": comment}
    s.update({k: lists[k] for k in REACTION_LISTS})
    return add_set(b, path, s)


def reaction_sets(b):
    """Build name -> resource path."""
    return {name: reaction_set(b, "reactions/" + name, comment, weak, heavy, dodge, stiff)
            for name, weak, heavy, dodge, stiff, comment in REACTION_SETS}


def grab_anim(b, attack, reaction, hit_at, attack_idle=None, reaction_idle=None, speed=1.0):
    g = {"Attack": b.clips[attack].path}
    if attack_idle:
        g["AttackIdle"] = b.clips[attack_idle].path
    g["Reaction"] = b.clips[reaction].path
    if reaction_idle:
        g["ReactionIdle"] = b.clips[reaction_idle].path
    g["_animSpeed"] = speed
    g["_hitPosition"] = hit_at
    return g


def grab_sets(b):
    """Hold kind ("standing", "ground") -> the resource paths of its sets, in the table's order."""
    kinds = {kind: [] for kind in GRAB_AT}
    for path, kind, release, steps, escape, comment in GRAB_SETS:
        s = {"comment": comment, "_grapPosition": GRAB_AT[kind], "_releaseTime": release,
             "_grabbCombos": [grab_anim(b, *GRAB_STEPS[step]) for step in steps],
             "_escape": grab_anim(b, *GRAB_STEPS[escape]), "_comboInd": 0}
        kinds[kind].append(add_set(b, path, s))
    return kinds
