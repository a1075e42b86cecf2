"""Grabs: the holder's steps and the held man's answers, made to meet."""
from ..math3d import sub
from ..poses import CROUCH, LYING, STANCE, blend, other, pose, side_of, stance_with
from ..skeleton import FIST
from .clip import held
from .strikes import ELBOW_PT, KNEE_PT


# ---- grabs: the holder's steps and the held man's answers, made to meet ----

HOLD = stance_with(height=0.88, Hips=(0, 5, 0), Spine=(8, 0, 0), Chest=(4, 0, 0),
                   arms={"L": (-0.1, 1.42, 0.46), "R": (0.1, 1.44, 0.46)})
HELD = pose(STANCE, look=False, height=0.86, Hips=(0, 0, 0), Spine=(16, 0, 0), Chest=(10, 0, 0), Head=(20, 0, 0),
            arms={"L": (-0.22, 1.05, 0.25), "R": (0.22, 1.05, 0.25)}, legs={"L": (-0.14, 0, 0.12), "R": (0.14, 0, -0.14)})
# Astride a man on his back, knees either side of his hips, leaning over him; the
# left hand pins his chest, the right is free to strike.
MOUNT_LEGS = dict(legs={"L": ((-0.3, 0.03, -0.34), (0, -1, 0.6)), "R": ((0.3, 0.03, -0.34), (0, -1, 0.6))},
                  feet={"L": None, "R": None})
PIN = (-0.08, 0.34, 0.68)
KNEEL_HOLD = pose(STANCE, height=0.5, shift=0.1, Hips=(0, 0, 0), Spine=(45, 0, 0), Chest=(18, 0, 0), Head=(-24, 0, 0),
                  look=False, arms={"L": PIN, "R": ((0.24, 0.86, 0.3), (1, -0.5, 0))}, **MOUNT_LEGS)

# How far in front of the holder the held man stands, or lies, in each kind of hold.
GRAB_STANDING_AT = 0.7
GRAB_GROUND_AT = 0.3

# The points the pair's clips meet at: (bone, point in the bone's space).
HEAD_PT = ("Head", (0, 0.12, 0.01))       # the centre of the head
FOREHEAD_PT = ("Head", (0, 0.17, 0.11))
CHEST_PT = ("Chest", (0, 0.14, 0.12))     # the front of the chest; on a man lying on his back, its top
BELLY_PT = ("Spine", (0, 0.1, 0.1))
# Where a holding hand may rest on the held man: his collar, chest or shoulders.
HOLD_SPOTS = [("Chest", (0, 0.3, 0.08)), CHEST_PT, ("UpperArmL", (0, 0, 0)), ("UpperArmR", (0, 0, 0))]
# The hands that hold, in each hold clip.
HOLD_HANDS = {"GrabHold": ("HandL", "HandR"), "GroundHold": ("HandL",)}


def grab_step(b, name, length, comment, keys, hit, done, strike, struck, sfx=None):
    c = b.clip(name, length, comment)
    for t, p in keys:
        c.key(t, p)
    if sfx:
        c.event(max(0.0, hit - 0.12), "PlaySFX", string=sfx)
    c.event(hit, "GrabHit").event(done, "GrabReaction")
    b.grab_strikes[name] = (strike, struck)
    return c


def held_hit(b, name, length, comment, rest, hit, peak, back=None):
    """The held man's side of a step: still in the hold until the blow lands at `hit`,
    then knocked into `peak`, and back to `rest` (or `back`) by the end."""
    c = b.clip(name, length, comment).key(0, rest).key(hit, rest).key(hit + 0.06, peak).key(hit + 0.14, peak)
    c.key(length, back if back is not None else rest)
    return c


def grab_clips(b):
    held(b, "GrabHold", 0.8, HOLD, "Holding a man by the collar, ready to strike.")
    b.clips["GrabHold"].keys.insert(1, (0.4, pose(HOLD, height=0.875, arms={"L": (-0.1, 1.4, 0.45), "R": (0.1, 1.42, 0.45)})))
    held(b, "Held", 0.8, HELD, "Held by the collar: hunched, hands on the holder's arms.")
    held(b, "GroundHold", 0.8, KNEEL_HOLD, "Astride a man on the floor, pinning his chest with the left hand.")
    # Every step strikes at 0.3 s or later: a grab on a guarding man plays the first
    # step for a quarter second only, and that swing must not land.
    pull = {"L": (-0.1, 1.22, 0.44), "R": (0.1, 1.24, 0.44)}
    knee_up = pose(HOLD, height=0.93, shift=0.08, Hips=(-14, 0, 0), Spine=(14, 0, 0), arms=pull,
                   legs={"L": (-0.12, 0, 0.08), "R": ((0.08, 0.6, 0.36), (0, 0.5, 1))}, feet={"L": 20, "R": None})
    grab_step(b, "GrabKnee", 0.66, "Held knee: pull the head down, drive the right knee in (hit 0.3 s), back to the hold.",
              [(0, HOLD), (0.14, pose(HOLD, legs={"L": (-0.12, 0, 0.12), "R": (0.14, 0.1, -0.3)}, feet={"R": None})),
               (0.3, knee_up), (0.38, knee_up), (0.56, HOLD), (0.66, HOLD)], hit=0.3, done=0.58,
              strike=("LowerLegR", KNEE_PT), struck=BELLY_PT, sfx="Kick")
    back = pose(HOLD, look=False, Spine=(-12, 0, 0), Chest=(-6, 0, 0), Head=(-22, 0, 0))
    butt = pose(HOLD, look=False, Spine=(14, 0, 0), Chest=(6, 0, 0), Head=(20, 0, 0))
    grab_step(b, "GrabHeadbutt", 0.66, "Held headbutt: rear back, crack the forehead in (hit 0.3 s).",
              [(0, HOLD), (0.16, back), (0.3, butt), (0.36, butt), (0.56, HOLD), (0.66, HOLD)], hit=0.3, done=0.58,
              strike=FOREHEAD_PT, struck=HEAD_PT, sfx="Whoosh")
    cock = pose(HOLD, Chest=(4, 14, 0), arms={"L": (-0.1, 1.42, 0.46), "R": ((0.26, 1.08, -0.02), (1, -0.5, -0.3))})
    dig = pose(HOLD, height=0.84, Spine=(14, -8, 0), Chest=(6, -16, 0),
               arms={"L": (-0.1, 1.4, 0.44), "R": ((0.03, 1.04, 0.56), (0.6, -1, -0.2))}, feet={"R": 25})
    grab_step(b, "GrabBodyPunch", 0.66, "Held body punch: the left keeps the collar, the right digs into the stomach "
                                     "(hit 0.3 s).",
              [(0, HOLD), (0.15, cock), (0.3, dig), (0.37, dig), (0.56, HOLD), (0.66, HOLD)], hit=0.3, done=0.58,
              strike=("HandR", FIST), struck=BELLY_PT, sfx="Punch")
    wind = pose(HOLD, Chest=(4, 22, 0), arms={"L": (-0.1, 1.42, 0.46), "R": ((0.32, 1.42, 0.06), (1, 0, -0.5))})
    elbow = pose(HOLD, height=0.86, Spine=(8, -12, 0), Chest=(6, -34, 0),
                 arms={"L": (-0.1, 1.38, 0.42), "R": ((-0.16, 1.5, 0.22), (0.4, 0.1, 1))}, feet={"R": 30})
    grab_step(b, "GrabElbow", 0.66, "Held elbow: the right elbow swung across the jaw of the held man (hit 0.3 s).",
              [(0, HOLD), (0.15, wind), (0.3, elbow), (0.37, elbow), (0.56, HOLD), (0.66, HOLD)], hit=0.3, done=0.58,
              strike=("LowerArmR", ELBOW_PT), struck=HEAD_PT, sfx="Punch")
    dip = pose(HOLD, height=0.78, Spine=(14, 8, 0), Chest=(8, 15, 0),
               arms={"L": (-0.1, 1.4, 0.46), "R": ((0.25, 1.0, 0.22), (0.3, -1, -0.5))})
    upper = pose(HOLD, height=0.92, Spine=(-4, -10, 0), Chest=(-4, -25, 0),
                 arms={"L": (-0.15, 1.35, 0.3), "R": ((0.02, 1.34, 0.38), (0, -1, 0.3))}, feet={"R": 35})
    grab_step(b, "GrabUppercut", 0.8, "Held uppercut to finish: let go with the right and drive it up under the chin.",
              [(0, HOLD), (0.16, dip), (0.3, upper), (0.4, upper), (0.8, STANCE)], hit=0.3, done=0.7,
              strike=("HandR", FIST), struck=HEAD_PT, sfx="Punch")
    for side, name in (("R", "GroundGrabPunchR"), ("L", "GroundGrabPunchL")):
        free = other(side)
        up = pose(KNEEL_HOLD, look=False, Chest=(10, 0, 0),
                  arms={side: ((side_of(side, (-0.26, 1.0, 0.24)), side_of(side, (-1, -0.3, -0.3))))})
        down = pose(KNEEL_HOLD, look=False, Spine=(50, 0, 0), arms={side: side_of(side, (-0.03, 0.34, 0.72))})
        if side == "L":
            # the right hand takes over the pin while the left strikes
            up = pose(up, look=False, arms={free: side_of(free, PIN)})
            down = pose(down, look=False, arms={free: side_of(free, PIN)})
        grab_step(b, name, 0.62, "Astride a man on the floor, punching down into his chest with the %s (hit 0.3 s)."
                  % ("right" if side == "R" else "left"),
                  [(0, KNEEL_HOLD), (0.15, up), (0.3, down), (0.36, down), (0.52, KNEEL_HOLD), (0.62, KNEEL_HOLD)],
                  hit=0.3, done=0.54, strike=("Hand" + side, FIST), struck=CHEST_PT, sfx="Punch")
        if side == "R":
            grab_step(b, "GroundGrabPunchRise", 0.9, "The last punch down into the chest of the man on the floor "
                                                  "(hit 0.3 s), then up off him into guard.",
                      [(0, KNEEL_HOLD), (0.15, up), (0.3, down), (0.36, down), (0.62, CROUCH), (0.9, STANCE)],
                      hit=0.3, done=0.8, strike=("HandR", FIST), struck=CHEST_PT, sfx="Punch")
    raised = pose(KNEEL_HOLD, look=False, Spine=(20, 0, 0), Chest=(-6, 0, 0), Head=(-6, 0, 0),
                  arms={"L": ((-0.06, 1.36, 0.2), (-1, 0, 0)), "R": ((0.06, 1.36, 0.2), (1, 0, 0))})
    hammer = pose(KNEEL_HOLD, look=False, Spine=(52, 0, 0), Chest=(18, 0, 0),
                  arms={"L": (-0.04, 0.34, 0.72), "R": (0.04, 0.34, 0.72)})
    grab_step(b, "GroundGrabHammer", 0.7, "Astride a man on the floor: both fists raised together and clubbed down on "
                                       "his chest (hit 0.34 s).",
              [(0, KNEEL_HOLD), (0.18, raised), (0.34, hammer), (0.42, hammer), (0.6, KNEEL_HOLD), (0.7, KNEEL_HOLD)],
              hit=0.34, done=0.62, strike=("HandR", FIST), struck=CHEST_PT, sfx="Punch")
    rise = pose(KNEEL_HOLD, look=False, height=0.56, Spine=(10, 0, 0), Chest=(-4, 0, 0), Head=(-4, 0, 0),
                arms={"L": PIN, "R": ((0.3, 1.3, 0.0), (1, 0.2, -1))}, **MOUNT_LEGS)
    # The whole body falls on him: the upper arm straight down onto his chest, the forearm folded across.
    drop = pose(KNEEL_HOLD, look=False, height=0.36, shift=0.2, Spine=(74, 0, 0), Chest=(20, 0, 0), Head=(-40, 0, 0),
                arms={"L": (-0.2, 0.3, 0.66)}, feet={"L": None, "R": None},
                legs={"L": ((-0.3, 0.03, -0.5), (0, -1, 0.6)), "R": ((0.3, 0.03, -0.5), (0, -1, 0.6))})
    drop.aim("UpperArmR", sub((0.04, 0.32, 0.72), drop.point("UpperArmR")))
    drop.aim("LowerArmR", (-0.5, 0.5, -0.4))
    grab_step(b, "GroundGrabElbow", 0.9, "Rising off a man on the floor and dropping the point of the right elbow on "
                                      "his chest to finish (hit 0.36 s), then up into guard.",
              [(0, KNEEL_HOLD), (0.2, rise), (0.36, drop), (0.46, drop), (0.68, CROUCH), (0.9, STANCE)],
              hit=0.36, done=0.8, strike=("LowerArmR", ELBOW_PT), struck=CHEST_PT, sfx="Whoosh")
    # The held man's side of each step.
    fold = pose(HELD, look=False, height=0.8, Spine=(40, 0, 0), Chest=(16, 0, 0), Head=(8, 0, 0),
                arms={"L": (-0.05, 1.0, 0.3), "R": (0.05, 1.0, 0.3)})
    held_hit(b, "HeldHitBody", 0.66, "Held and struck in the stomach: folding over the blow, then hanging in the hold "
                                  "again.", HELD, 0.3, fold)
    rock = pose(HELD, look=False, height=0.88, Spine=(-8, 0, 0), Chest=(-10, 0, 0), Head=(-28, 0, 0),
                arms={"L": (-0.3, 1.2, 0.2), "R": (0.3, 1.2, 0.2)})
    held_hit(b, "HeldHitFace", 0.66, "Held and struck in the face: the head rocked back, sagging in the hold.", HELD, 0.3,
             rock)
    turned = pose(HELD, look=False, height=0.86, Spine=(6, -10, 0), Chest=(-4, -18, 0), Head=(-12, -34, 0),
                  arms={"L": (-0.34, 1.18, 0.2), "R": (0.26, 1.14, 0.22)})
    held_hit(b, "HeldHitJaw", 0.66, "Held and elbowed across the jaw: the head wrenched round, then back in the hold.",
             HELD, 0.3, turned)
    launch = pose(STANCE, look=False, height=0.93, Hips=(0, 0, 0), Head=(-35, 0, 0), Spine=(-14, 0, 0), Chest=(-16, 0, 0),
                  arms={"L": ((-0.45, 1.55, 0.1), (-1, -0.4, 0)), "R": ((0.45, 1.6, 0.05), (1, -0.4, 0))},
                  legs={"L": (-0.14, 0, 0.1), "R": (0.14, 0, -0.25)}, feet={"L": 30, "R": 40})
    reel = pose(STANCE, look=False, height=0.8, Head=(12, 0, 0), Spine=(10, 0, 0),
                arms={"L": (-0.3, 1.2, 0.25), "R": (0.3, 1.2, 0.15)}, legs={"L": (-0.16, 0, 0.2), "R": (0.14, 0, -0.26)})
    c = b.clip("HeldLaunch", 0.8, "Held and uppercut loose: lifted onto the toes, reeling back, guard up again.") \
        .key(0, HELD).key(0.3, HELD).key(0.38, launch).key(0.46, launch).key(0.64, reel).key(0.8, STANCE)
    c.root((0, 0), (0.32, 0), (0.62, -0.25))
    jolt = pose(LYING, look=False, height=0.18, Hips=(-82, 0, 0), Chest=(12, 0, 0), Head=(20, 10, 0),
                arms={"L": ((-0.26, 0.3, -0.14), (-1, 1, 0)), "R": ((0.26, 0.3, -0.18), (1, 1, 0))},
                legs={"L": ((-0.15, 0.0, 0.5), (0, 1, 0.2)), "R": ((0.15, 0.0, 0.56), (0, 1, 0.2))},
                feet={"L": None, "R": None})
    held_hit(b, "PinnedHit", 0.62, "Pinned on the floor and struck: the body jerks up round the blow and drops back.",
             LYING, 0.3, jolt)
    held_hit(b, "PinnedHitHammer", 0.7, "Pinned on the floor, both fists clubbed down: jerked up, flat again.",
             LYING, 0.34, jolt)
    held_hit(b, "PinnedHitElbow", 0.9, "Pinned on the floor, an elbow dropped on the chest: jerked up, left lying.",
             LYING, 0.36, jolt)
    shoved = stance_with(height=0.86, Spine=(-12, 0, 0), Chest=(-8, 0, 0), Head=(-10, 0, 0), look=False,
                         arms={"L": ((-0.45, 1.4, 0.3), (-1, -0.3, 0)), "R": ((0.45, 1.42, 0.25), (1, -0.3, 0))})
    c = b.clip("GrabShoved", 0.5, "The hold broken: shoved off, arms flung open, a step back into guard.") \
        .key(0, HOLD).key(0.12, shoved).key(0.5, STANCE)
    c.root((0, 0), (0.2, -0.15))
    shove = stance_with(height=0.86, Spine=(16, 0, 0), arms={"L": (-0.15, 1.4, 0.62), "R": (0.15, 1.42, 0.62)})
    c = b.clip("GrabBreak", 0.5, "Breaking free of a hold: both hands shove the holder off, then back into guard.") \
        .key(0, HELD).key(0.12, shove).key(0.5, STANCE)
    c.root((0, 0), (0.25, -0.12))
    bucked = pose(KNEEL_HOLD, look=False, height=0.56, shift=0.0, Spine=(-6, 0, 0), Chest=(-8, 0, 0), Head=(-8, 0, 0),
                  arms={"L": ((-0.42, 1.1, 0.2), (-1, -0.3, 0)), "R": ((0.42, 1.12, 0.15), (1, -0.3, 0))},
                  **MOUNT_LEGS)
    c = b.clip("GroundShoved", 0.7, "Bucked off a man on the floor: thrown back off him, up through a crouch into "
                                    "guard.").key(0, KNEEL_HOLD).key(0.14, bucked).key(0.46, CROUCH).key(0.7, STANCE)
    c.root((0, 0), (0.3, -0.2))
    heave = pose(LYING, look=False, height=0.18, Chest=(14, 0, 0), Head=(10, 10, 0),
                 arms={"L": ((-0.18, 0.6, -0.24), (-1, 0, 0)), "R": ((0.18, 0.6, -0.28), (1, 0, 0))},
                 feet={"L": None, "R": None})
    b.clip("PinnedBreak", 0.7, "Bucking off the man astride him: both arms heave him away, flat on the back again.") \
        .key(0, LYING).key(0.14, heave).key(0.36, blend(LYING, heave, 0.4)).key(0.7, LYING)
