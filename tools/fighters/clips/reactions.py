"""Taking blows, dodging them, going down, getting up and dying."""
from ..poses import (CROUCH, DEAD, KNEELING, LYING, LYING_BREATH, SITTING, STANCE, STANCE_LEGS, Pose, blend, hurt, pose,
                     stance_with)


# ---- reactions: written for a blow on the left side, mirrored for the right ----

def reaction(b, name, length, comment, peak, settle=None, peak_t=0.07, settle_t=None, root=()):
    keys = [(0, STANCE), (peak_t, peak)]
    if settle is not None:
        keys.append((settle_t or length * 0.45, settle))
    keys.append((length, STANCE))
    left = b.clip(name + "L", length, comment + " (struck on the left)")
    for t, p in keys:
        left.key(t, p)
    if root:
        left.root(*root)
    right = b.clip(name + "R", length, comment + " (struck on the right)")
    for t, p in keys:
        right.key(t, p if p is STANCE else mirror_reaction(p))
    right.roots = list(left.roots)
    return left, right


def mirror_reaction(p):
    """The pose struck from the other side, about the same orthodox stance: the change from
    the stance is mirrored, not the stance itself."""
    base, mb = STANCE, STANCE.mirrored()
    out = Pose()
    m = p.mirrored()
    for bone in set(p.rot) | set(base.rot):
        out.rot[bone] = tuple(b + (x - y) for b, x, y in zip(base.r(bone), m.r(bone), mb.r(bone)))
    out.pos = dict(p.pos)
    return out


def reaction_clips(b):
    # Face, weak: the head snapped round to the right, guard knocked open.
    face = hurt(STANCE, height=0.88, Head=(-12, 32, -14), Chest=(-6, 14, -7), Spine=(-3, 6, -3),
                arms={"L": (-0.2, 1.34, 0.3), "R": (0.2, 1.4, 0.12)}, legs=STANCE_LEGS)
    reaction(b, "HitFaceWeak", 0.4, "A light blow to the face: the head snaps round, then the guard comes back",
             face, blend(STANCE, face, 0.55), settle_t=0.18)
    # Face, weak and straight on: the head knocked back (used for both sides).
    snap = hurt(STANCE, height=0.88, Head=(-24, 0, 0), Chest=(-10, 0, 0), Spine=(-4, 0, 0),
                arms={"L": (-0.08, 1.56, 0.3), "R": (0.16, 1.55, 0.12)}, legs=STANCE_LEGS)
    b.clip("HitFaceSnap", 0.38, "A straight shot to the face: the head knocked back.") \
        .key(0, STANCE).key(0.06, snap).key(0.17, blend(STANCE, snap, 0.5)).key(0.38, STANCE)
    heavy = hurt(STANCE, height=0.84, Hips=(0, 22, 0), Head=(-26, 38, -24), Chest=(-16, 26, -14), Spine=(-8, 12, -6),
                 arms={"L": ((-0.5, 1.45, 0.05), (-1, 0, 0)), "R": ((0.38, 1.28, 0.15), (1, -0.5, 0))},
                 legs={"L": (-0.16, 0, 0.18), "R": (0.12, 0, -0.26)})
    stagger = hurt(STANCE, height=0.8, Hips=(0, 12, 0), Head=(10, 12, -6), Chest=(8, 8, -4), Spine=(6, 4, 0),
                   arms={"L": (-0.3, 1.2, 0.25), "R": (0.3, 1.2, 0.15)}, legs={"L": (-0.16, 0, 0.2), "R": (0.14, 0, -0.24)})
    reaction(b, "HitFaceHeavy", 0.55, "A heavy blow to the face: spun half round, arms flung, a stagger back",
             heavy, stagger, settle_t=0.26, root=[(0, 0), (0.2, -0.15)])
    body = hurt(STANCE, height=0.85, Spine=(16, 8, 10), Chest=(12, 4, 6), Head=(10, -6, 0),
                arms={"L": ((-0.2, 1.05, 0.18), (-0.5, -1, -0.5)), "R": (0.15, 1.36, 0.2)}, legs=STANCE_LEGS)
    reaction(b, "HitBodyWeak", 0.42, "A blow to the ribs: the body folds round it, the elbow comes down",
             body, blend(STANCE, body, 0.5), peak_t=0.08, settle_t=0.2)
    # A big man barely rocks under the same blows.
    reaction(b, "HitFaceStiff", 0.34, "A light blow to the face of a big man: the head turns, the guard stays",
             blend(STANCE, face, 0.5), blend(STANCE, face, 0.25), settle_t=0.15)
    reaction(b, "HitBodyStiff", 0.36, "A blow to the ribs of a big man: a grunt and a half step",
             blend(STANCE, body, 0.5), blend(STANCE, body, 0.25), peak_t=0.08, settle_t=0.17)
    fold = hurt(STANCE, height=0.76, Spine=(34, 0, 4), Chest=(20, 0, 2), Head=(-18, 0, 0),
                arms={"L": (0.02, 1.0, 0.3), "R": (0.1, 0.98, 0.28)}, legs={"L": (-0.15, 0, 0.2), "R": (0.14, 0, -0.2)})
    reaction(b, "HitBodyHeavy", 0.6, "A heavy blow to the body: doubled over, both arms round the belly",
             fold, blend(STANCE, fold, 0.75), peak_t=0.1, settle_t=0.34, root=[(0, 0), (0.2, -0.12)])
    leg = hurt(STANCE, height=0.87, Spine=(4, 0, -8), Chest=(2, 0, -4),
               arms={"L": (-0.45, 1.3, 0.2), "R": (0.4, 1.36, 0.1)},
               legs={"L": (-0.04, 0.1, 0.02), "R": (0.14, 0, -0.22)}, feet={"L": 25})
    reaction(b, "HitLegWeak", 0.45, "A kick to the leg: the leg knocked from under, arms out for balance",
             leg, hurt(STANCE, height=0.88, arms={"L": (-0.3, 1.38, 0.3), "R": (0.3, 1.4, 0.15)},
                       legs={"L": (-0.1, 0, 0.14), "R": (0.14, 0, -0.22)}), settle_t=0.2)
    buckle = hurt(STANCE, height=0.6, Spine=(20, 0, -10), Chest=(6, 0, -4),
                  arms={"L": (-0.3, 0.85, 0.35), "R": (0.42, 1.2, 0.1)},
                  legs={"L": ((-0.14, 0, 0.06), (0, 0, 1)), "R": (0.16, 0, -0.3)})
    reaction(b, "HitLegHeavy", 0.6, "A heavy kick to the leg: the knee buckles nearly to the floor",
             buckle, blend(STANCE, buckle, 0.7), peak_t=0.09, settle_t=0.34)
    jolt = pose(LYING, look=False, height=0.2, Hips=(-80, 0, 0), Chest=(16, 0, 0), Head=(24, 10, 0),
                arms={"L": ((-0.22, 0.35, -0.12), (-1, 1, 0)), "R": ((0.22, 0.35, -0.16), (1, 1, 0))},
                legs={"L": ((-0.15, 0.0, 0.46), (0, 1, 0.2)), "R": ((0.15, 0.0, 0.52), (0, 1, 0.2))},
                feet={"L": None, "R": None})
    b.clip("HitGround", 0.45, "Struck while lying: the body jerks up round the blow and drops back.") \
        .key(0, LYING).key(0.06, jolt).key(0.2, blend(LYING, jolt, 0.5)).key(0.45, LYING)
    # Dodges: a slip away from the blow, quick enough to answer it.
    slip = stance_with(height=0.8, Spine=(8, -5, -16), Chest=(6, -5, -10), Head=(8, 0, -6),
                       arms={"L": (0.0, 1.44, 0.3), "R": (0.16, 1.4, 0.14)},
                       legs={"L": (-0.12, 0, 0.22), "R": (0.2, 0, -0.26)})
    dodge = b.clip("DodgeLeft", 0.45, "Slipping a blow aimed at the left: ducking away to the right.") \
        .key(0, STANCE).key(0.1, slip).key(0.24, blend(STANCE, slip, 0.8)).key(0.45, STANCE)
    dodge.event(0.27, "AttackLock")
    right = b.clip("DodgeRight", 0.45, "Slipping a blow aimed at the right: ducking away to the left.")
    for t, p in dodge.keys:
        right.key(t, p if p is STANCE else mirror_reaction(p))
    right.events = list(dodge.events)


# ---- down and up again ----

def floor_clips(b):
    fly = pose(None, look=False, height=0.95, Hips=(-35, 0, 0), Spine=(-10, 0, 0), Chest=(-10, 0, 0), Head=(25, 0, 0),
               arms={"L": ((-0.36, 1.72, 0.36), (-1, 0, -0.3)), "R": ((0.36, 1.76, 0.3), (1, 0, -0.3))},
               legs={"L": ((-0.12, 0.38, 0.58), (0, 1, 0.3)), "R": ((0.12, 0.22, 0.46), (0, 1, 0.3))},
               feet={"L": None, "R": None})
    fly2 = pose(fly, look=False, Hips=(-40, 0, 0),
                arms={"L": ((-0.46, 1.6, 0.2), (-1, 0, -0.3)), "R": ((0.46, 1.68, 0.26), (1, 0, -0.3))},
                legs={"L": ((-0.12, 0.3, 0.52), (0, 1, 0.3)), "R": ((0.12, 0.28, 0.56), (0, 1, 0.3))},
                feet={"L": None, "R": None})
    b.clip("KnockFly", 0.5, "Knocked off the feet: flying backwards, arms and legs thrown forward.", loop=True) \
        .key(0, fly).key(0.25, fly2).key(0.5, fly)
    b.clip("Lying", 1.2, "Lying on the back, winded, chest heaving.", loop=True) \
        .key(0, LYING).key(0.6, LYING_BREATH).key(1.2, LYING)
    b.clip("StandUp", 0.8, "Getting up: sit up, onto one knee, rise into guard.") \
        .key(0, LYING).key(0.2, SITTING).key(0.42, KNEELING).key(0.6, CROUCH).key(0.8, STANCE)

    recoil = pose(STANCE, look=False, height=0.92, Head=(-30, 0, 0), Spine=(-10, 5, 0), Chest=(-15, 5, 0),
                  arms={"L": ((-0.42, 1.5, 0.2), (-1, -0.5, 0)), "R": ((0.42, 1.55, 0.1), (1, -0.5, 0))}, legs=STANCE_LEGS)
    buckle = pose(None, look=False, height=0.55, Hips=(-15, 0, 0), Spine=(10, 0, 0), Chest=(2, 0, 0), Head=(20, 0, 0),
                  arms={"L": ((-0.36, 0.9, 0.2), (-1, -0.5, 0)), "R": ((0.36, 0.85, 0.1), (1, -0.5, 0))},
                  legs={"L": (-0.15, 0, 0.2), "R": (0.15, 0, -0.05)})
    toppling = pose(None, look=False, height=0.3, Hips=(-60, 0, 0), Spine=(0, 0, 0), Chest=(0, 0, 0), Head=(15, 0, 0),
                    arms={"L": ((-0.5, 0.6, -0.2), (-1, 0, 0)), "R": ((0.5, 0.62, -0.1), (1, 0, 0))},
                    legs={"L": ((-0.15, 0.05, 0.45), (0, 1, 0.3)), "R": ((0.15, 0.1, 0.5), (0, 1, 0.3))},
                    feet={"L": None, "R": None})
    bounce = pose(DEAD, look=False, height=0.2, Chest=(-12, 0, 0), Head=(-14, 30, 0))
    b.clip("DieStand", 1.2, "Death on the feet: a last recoil, the knees go, over backwards and still.") \
        .key(0, STANCE).key(0.12, recoil).key(0.4, buckle).key(0.65, toppling).key(0.8, LYING) \
        .key(0.92, bounce).key(1.2, DEAD).event(0.8, "Drop")
    arch = pose(LYING, look=False, height=0.17, Chest=(-14, 0, 0), Head=(-22, 10, 0),
                arms={"L": ((-0.45, 0.3, -0.3), (-1, 1, 0)), "R": ((0.42, 0.3, -0.5), (1, 1, 0))},
                legs={"L": ((-0.15, 0.02, 0.5), (0, 1, 0.2)), "R": ((0.16, 0.02, 0.62), (0, 1, 0.2))},
                feet={"L": None, "R": None})
    b.clip("DieGround", 0.9, "Death on the floor: one last jerk, then limp.") \
        .key(0, LYING).key(0.15, arch).key(0.45, DEAD).key(0.9, DEAD)
    caught = pose(KNEELING, look=False, Head=(-25, 0, 0), Chest=(-14, 0, 0), Spine=(0, 0, 0))
    b.clip("DieStandingUp", 1.0, "Death while getting up: caught on one knee, tipped back onto the floor.") \
        .key(0, KNEELING).key(0.2, caught).key(0.5, SITTING).key(0.72, LYING).key(1.0, DEAD).event(0.72, "Drop")
