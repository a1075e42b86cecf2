"""Poses: rotations per bone built by reach and aim, and the stances every clip
starts from.

Conventions of the figure (the engine's): the model faces +z, +x is its right.
Rotations are Euler degrees on top of the rest pose, applied z, then x, then
yaw y. For an arm or a leg hanging down, x negative swings it forward; for a
lower leg x positive bends the knee; for the spine x positive bows forward;
yaw positive turns the front towards the model's right, which brings the left
shoulder forward. A right bone's z positive lifts it out to the side; a left
bone's z negative does. Clips for the left side are the right side's mirrored
(bone names swapped, y and z negated), as the engine mirrors them.
"""
import math

from .math3d import add, dot, euler_of, mul, norm, q_axis, q_conj, q_euler, q_mul, q_rotate, sub
from .skeleton import FIST, HIPS_HEIGHT, PARENT, REST, SKELETON, SOLE, SHIN, mirror_name


class Pose:
    """Rotations per bone and position offsets (only Hips moves), model space."""

    def __init__(self, rot=None, pos=None):
        self.rot = {b: tuple(float(c) for c in v) for b, v in (rot or {}).items()}
        self.pos = {b: tuple(float(c) for c in v) for b, v in (pos or {}).items()}

    def copy(self):
        return Pose(self.rot, self.pos)

    def r(self, bone):
        return self.rot.get(bone, (0.0, 0.0, 0.0))

    def mirrored(self):
        rot = {mirror_name(b): (v[0], -v[1], -v[2]) for b, v in self.rot.items()}
        pos = {mirror_name(b): (-v[0], v[1], v[2]) for b, v in self.pos.items()}
        return Pose(rot, pos)

    def world(self):
        """Model-space rotation and position of every bone."""
        rot, at = {}, {}
        for bone, parent, rest in SKELETON:
            local = add(rest, self.pos.get(bone, (0, 0, 0)))
            q = q_euler(self.r(bone))
            if parent is None:
                rot[bone], at[bone] = q, local
            else:
                rot[bone] = q_mul(rot[parent], q)
                at[bone] = add(at[parent], q_rotate(rot[parent], local))
        return rot, at

    def point(self, bone, offset=(0, 0, 0)):
        rot, at = self.world()
        return add(at[bone], q_rotate(rot[bone], offset))

    def aim(self, bone, direction):
        """Turns a limb bone (resting along -y) to point along a model-space direction,
        as a forward/back swing (x) and a sideways lift (z), with no twist."""
        rot, _ = self.world()
        parent = rot[PARENT[bone]]
        a, b, c = q_rotate(q_conj(parent), norm(direction))
        z = math.degrees(math.asin(max(-1.0, min(1.0, a))))
        x = math.degrees(math.atan2(-c, -b)) if math.hypot(b, c) > 1e-6 else 0.0
        self.rot[bone] = (x, 0.0, z)

    def reach(self, upper, lower, end_offset, target, pole):
        """Two-bone reach: the end point of `lower` (at end_offset) goes to target, the
        middle joint bends towards pole."""
        _, at = self.world()
        root = at[upper]
        l1 = -REST[lower][1]
        l2 = -end_offset[1]
        d = sub(target, root)
        dist = math.sqrt(dot(d, d))
        dist = max(abs(l1 - l2) + 1e-3, min(l1 + l2 - 1e-4, dist))
        axis = norm(d)
        cos_a = (l1 * l1 + dist * dist - l2 * l2) / (2 * l1 * dist)
        p = norm(sub(pole, mul(axis, dot(pole, axis))))
        mid = add(add(root, mul(axis, l1 * cos_a)), mul(p, l1 * math.sqrt(max(0.0, 1 - cos_a * cos_a))))
        end = add(root, mul(axis, dist))
        self.aim(upper, sub(mid, root))
        self.aim(lower, sub(end, mid))

    def flat_foot(self, side, pitch=0.0, toe_out=8.0):
        """The sole flat on the floor (heel raised by `pitch` degrees), toes along the hips' yaw."""
        rot, _ = self.world()
        shin = rot["LowerLeg" + side]
        yaw = self.r("Hips")[1] + (toe_out if side == "R" else -toe_out) * 0.5
        want = q_mul(q_axis((0, 1, 0), yaw), q_axis((1, 0, 0), pitch))
        self.rot["Foot" + side] = euler_of(q_mul(q_conj(shin), want))


ARM_POLE = {"L": (-0.5, -1.0, -0.2), "R": (0.5, -1.0, -0.2)}
KNEE_POLE = {"L": (-0.15, 0.0, 1.0), "R": (0.15, 0.0, 1.0)}


def pose(base=None, height=None, shift=0.0, look=True, arms=None, legs=None, feet=None, **bones):
    """A pose from `base` with some bones replaced.

    height: hips height above the floor (None keeps the base's);
    shift: hips moved forward (+z) by this much.
    arms: side -> fist target (model space), or (target, elbow pole).
    legs: side -> sole target on or above the floor, or (target, knee pole); legs
          not given keep their base rotations. Placed legs get flat feet unless
          `feet` gives side -> heel pitch (None: leave the foot alone).
    look: the head turns back against the torso's yaw, so the fighter keeps
          his eyes on his man.
    """
    p = base.copy() if base else Pose()
    head_turn = bones.pop("head_turn", 0.0)
    for bone, v in bones.items():
        if bone not in REST:
            raise SystemExit("unknown bone " + bone)
        p.rot[bone] = tuple(float(c) for c in v)
    if height is not None or shift:
        old = p.pos.get("Hips", (0.0, 0.0, 0.0))
        y = height - HIPS_HEIGHT if height is not None else old[1]
        p.pos["Hips"] = (0.0, y, shift if shift else old[2])
    if look:
        x, _, z = p.r("Head")
        yaw = p.r("Hips")[1] + p.r("Spine")[1] + p.r("Chest")[1]
        p.rot["Head"] = (x, -yaw + head_turn, z)
    for side, goal in (arms or {}).items():
        target, pole = goal if isinstance(goal[0], (tuple, list)) else (goal, ARM_POLE[side])
        p.reach("UpperArm" + side, "LowerArm" + side, (0, REST["Hand" + side][1] + FIST[1], 0), target, pole)
        p.rot["Hand" + side] = (0.0, 0.0, 0.0)
    feet = feet or {}
    for side, goal in (legs or {}).items():
        target, pole = goal if isinstance(goal[0], (tuple, list)) else (goal, KNEE_POLE[side])
        ankle = (target[0], target[1] + SOLE, target[2])
        p.reach("UpperLeg" + side, "LowerLeg" + side, (0, -SHIN, 0), ankle, pole)
        if side not in feet:
            p.flat_foot(side)
    for side, pitch in feet.items():
        if pitch is not None:
            p.flat_foot(side, pitch)
    return p


def blend(a, b, k):
    """A pose k of the way from a to b (per Euler angle; fine for nearby poses)."""
    out = Pose()
    for bone in set(a.rot) | set(b.rot):
        ra, rb = a.r(bone), b.r(bone)
        out.rot[bone] = tuple(x + (y - x) * k for x, y in zip(ra, rb))
    for bone in set(a.pos) | set(b.pos):
        pa, pb = a.pos.get(bone, (0, 0, 0)), b.pos.get(bone, (0, 0, 0))
        out.pos[bone] = tuple(x + (y - x) * k for x, y in zip(pa, pb))
    return out


def hurt(base, look=False, height=None, arms=None, legs=None, feet=None, hips=None, **deltas):
    """A reaction pose: rotations added to the base pose's (a blow knocks the body
    off its stance rather than into a fixed shape)."""
    p = base.copy()
    for bone, d in deltas.items():
        if bone not in REST:
            raise SystemExit("unknown bone " + bone)
        p.rot[bone] = tuple(a + b for a, b in zip(p.r(bone), d))
    if hips is not None:
        p.pos["Hips"] = (0.0, hips[1] - HIPS_HEIGHT, hips[2])
    return pose(p, height=height, look=look, arms=arms, legs=legs, feet=feet)


def side_of(side, v):
    """A model-space point or rotation written for the left side, turned to `side`."""
    return v if side == "L" else (-v[0],) + tuple(v[1:])


def other(side):
    return "R" if side == "L" else "L"


# ---- the stance every fighting clip starts and ends in: orthodox, left side leading ----

STANCE = pose(None, height=0.9, Hips=(0, 15, 0), Spine=(4, 5, 0), Chest=(4, 5, 0), Head=(6, 0, 0),
              arms={"L": (-0.02, 1.47, 0.42), "R": (0.12, 1.45, 0.22)},
              legs={"L": (-0.14, 0, 0.24), "R": (0.14, 0, -0.22)})
STANCE_BREATH = pose(STANCE, height=0.888, Spine=(5, 5, 0), Chest=(7, 5, 0),
                     arms={"L": (-0.02, 1.455, 0.41), "R": (0.12, 1.437, 0.215)},
                     legs={"L": (-0.14, 0, 0.24), "R": (0.14, 0, -0.22)})
# A lighter fighter bounces on the balls of her feet.
BOUNCE_UP = pose(STANCE, height=0.91, arms={"L": (-0.02, 1.49, 0.42), "R": (0.11, 1.47, 0.22)},
                 legs={"L": (-0.12, 0, 0.22), "R": (0.12, 0, -0.2)}, feet={"L": 12, "R": 18})
BOUNCE_DOWN = pose(STANCE, height=0.86, Spine=(6, 5, 0),
                   arms={"L": (-0.02, 1.43, 0.41), "R": (0.11, 1.41, 0.22)},
                   legs={"L": (-0.12, 0, 0.22), "R": (0.12, 0, -0.2)}, feet={"L": 4, "R": 8})
# A big man stands square, hands low and ready.
BRUTE = pose(None, height=0.88, Hips=(0, 8, 0), Spine=(6, 3, 0), Chest=(8, 4, 0), Head=(4, 0, 0),
             arms={"L": ((-0.24, 1.16, 0.3), (-1, -0.4, 0)), "R": ((0.25, 1.12, 0.2), (1, -0.4, 0))},
             legs={"L": (-0.2, 0, 0.16), "R": (0.2, 0, -0.18)})
BRUTE_BREATH = pose(BRUTE, height=0.872, Spine=(7, 3, 0), Chest=(3, 4, 0),
                    arms={"L": ((-0.26, 1.15, 0.29), (-1, -0.4, 0)), "R": ((0.27, 1.11, 0.19), (1, -0.4, 0))},
                    legs={"L": (-0.2, 0, 0.16), "R": (0.2, 0, -0.18)})

GUARD_ARMS = {"L": (-0.02, 1.47, 0.42), "R": (0.12, 1.45, 0.22)}
STANCE_LEGS = {"L": (-0.14, 0, 0.24), "R": (0.14, 0, -0.22)}


def stance_with(**kw):
    """The stance with some parts changed; legs stay planted unless given."""
    kw.setdefault("legs", STANCE_LEGS)
    return pose(STANCE, **kw)


# ---- lying on the back: head away from the man who floored him, feet towards him ----

LYING = pose(None, look=False, height=0.14, Hips=(-88, 0, 0), Spine=(-2, 0, 0), Chest=(-2, 0, 0),
             Head=(-6, 18, 0),
             arms={"L": ((-0.55, 0.07, -0.3), (0, 1, 0)), "R": ((0.45, 0.07, -0.78), (0, 1, 0))},
             legs={"L": ((-0.16, 0.02, 0.62), (0, 1, 0.2)), "R": ((0.17, 0.02, 0.86), (0, 1, 0))},
             feet={"L": None, "R": None})
LYING_BREATH = pose(LYING, look=False, Chest=(-6, 0, 0), Head=(-8, 18, 0))
DEAD = pose(LYING, look=False, Head=(-8, 55, 4), Chest=(-4, 0, 6),
            arms={"L": ((-0.62, 0.06, -0.12), (0, 1, 0)), "R": ((0.62, 0.06, -0.4), (0, 1, 0))},
            legs={"L": ((-0.3, 0.02, 0.8), (0, 1, 0)), "R": ((0.28, 0.02, 0.84), (0, 1, 0))},
            feet={"L": None, "R": None})
SITTING = pose(None, look=False, height=0.17, Hips=(-24, 0, 0), Spine=(30, 0, 0), Chest=(14, 0, 0), Head=(8, 0, 0),
               arms={"L": ((-0.3, 0.04, -0.22), (-1, 0, 0)), "R": ((0.3, 0.04, -0.18), (1, 0, 0))},
               legs={"L": ((-0.14, 0.0, 0.42), (0, 1, 0.3)), "R": ((0.15, 0.0, 0.72), (0, 1, 0))},
               feet={"L": None, "R": None})
KNEELING = pose(None, height=0.52, Hips=(6, 10, 0), Spine=(20, 0, 0), Chest=(10, 0, 0), Head=(0, 0, 0),
                arms={"L": (-0.13, 0.62, 0.36), "R": ((0.26, 0.42, 0.08), (1, -0.3, 0))},
                legs={"L": (-0.14, 0, 0.34), "R": ((0.14, 0.02, -0.42), (0, -1, 0.7))},
                feet={"R": None})
CROUCH = pose(STANCE, height=0.7, Spine=(24, 5, 0), Chest=(10, 5, 0),
              arms={"L": (-0.05, 1.22, 0.42), "R": (0.14, 1.2, 0.28)}, legs=STANCE_LEGS)

# ---- in the air ----

AIR = pose(STANCE, height=0.95, Spine=(10, 5, 0), Chest=(6, 5, 0),
           arms={"L": (-0.02, 1.56, 0.38), "R": (0.14, 1.52, 0.2)},
           legs={"L": (-0.13, 0.45, 0.25), "R": (0.13, 0.3, -0.14)}, feet={"L": 20, "R": 25})
AIR2 = pose(AIR, arms={"L": (-0.03, 1.58, 0.36), "R": (0.15, 1.55, 0.18)},
            legs={"L": (-0.13, 0.41, 0.2), "R": (0.13, 0.34, -0.1)}, feet={"L": 20, "R": 25})

