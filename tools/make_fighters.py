#!/usr/bin/env python3
"""Writes the fighters' content: clips, the fighter controller, attack, reaction
and grab sets, the figure and its four looks, the fighter templates and the
small effect and pickup templates.

    python3 tools/make_fighters.py          # writes everything under assets/
    python3 tools/make_fighters.py --reach  # prints where each blow lands

Everything here is deterministic: the same script always writes the same
bytes, so a diff of the assets is a diff of this file.

Conventions of the figure (the engine's): the model faces +z, +x is its right.
Rotations are Euler degrees on top of the rest pose, applied z, then x, then
yaw y. For an arm or a leg hanging down, x negative swings it forward; for a
lower leg x positive bends the knee; for the spine x positive bows forward;
yaw positive turns the front towards the model's right, which brings the left
shoulder forward. A right bone's z positive lifts it out to the side; a left
bone's z negative does. Clips for the left side are the right side's mirrored
(bone names swapped, y and z negated), as the engine mirrors them.
"""
import copy
import json
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from physics_units import body_mass  # noqa: E402

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
ASSETS = os.path.join(ROOT, "assets")

CLIPS = "animation/clips/fighter"
CONTROLLER = "animation/FighterController"
MOVES = "moves"

# ---------------------------------------------------------------------------
# Output
# ---------------------------------------------------------------------------


def _num(v):
    if isinstance(v, bool) or not isinstance(v, float):
        return v
    v = round(v, 3)
    if v == 0:
        return 0
    if v == int(v):
        return int(v)
    return v


def _clean(o):
    if isinstance(o, dict):
        return {k: _clean(v) for k, v in o.items()}
    if isinstance(o, (list, tuple)):
        return [_clean(v) for v in o]
    return _num(o)


def dumps(o, indent=0, width=110):
    """JSON with small objects and lists kept on one line, so clips read key by key."""
    flat = json.dumps(o, separators=(", ", ": "))
    if len(flat) + indent <= width or not isinstance(o, (dict, list)) or not o:
        return flat
    pad = " " * (indent + 2)
    if isinstance(o, dict):
        items = [pad + json.dumps(k) + ": " + dumps(v, indent + 2, width) for k, v in o.items()]
        return "{\n" + ",\n".join(items) + "\n" + " " * indent + "}"
    items = [pad + dumps(v, indent + 2, width) for v in o]
    return "[\n" + ",\n".join(items) + "\n" + " " * indent + "]"


WRITTEN = {}


def write(path, obj):
    """path is a resource path ("moves/punches/JabCross"); the file is assets/<path>.json."""
    text = dumps(_clean(obj)) + "\n"
    if path in WRITTEN and WRITTEN[path] != text:
        raise SystemExit("two different contents for " + path)
    WRITTEN[path] = text


def flush():
    for path, text in sorted(WRITTEN.items()):
        file = os.path.join(ASSETS, path + ".json")
        os.makedirs(os.path.dirname(file), exist_ok=True)
        with open(file, "w") as f:
            f.write(text)


# ---------------------------------------------------------------------------
# The skeleton: rest positions shared by every look, so one set of clips fits all
# ---------------------------------------------------------------------------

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


# ---- quaternions, as the engine builds them ----

def q_mul(a, b):
    aw, ax, ay, az = a
    bw, bx, by, bz = b
    return (aw * bw - ax * bx - ay * by - az * bz,
            aw * bx + ax * bw + ay * bz - az * by,
            aw * by - ax * bz + ay * bw + az * bx,
            aw * bz + ax * by - ay * bx + az * bw)


def q_axis(axis, degrees):
    h = math.radians(degrees) / 2
    s = math.sin(h)
    return (math.cos(h), axis[0] * s, axis[1] * s, axis[2] * s)


def q_euler(e):
    # yaw * pitch * roll: z first, then x, then y
    return q_mul(q_mul(q_axis((0, 1, 0), e[1]), q_axis((1, 0, 0), e[0])), q_axis((0, 0, 1), e[2]))


def q_rotate(q, v):
    w, x, y, z = q
    p = (0.0, v[0], v[1], v[2])
    r = q_mul(q_mul(q, p), (w, -x, -y, -z))
    return (r[1], r[2], r[3])


def q_slerp(a, b, k):
    d = sum(x * y for x, y in zip(a, b))
    if d < 0:
        b, d = tuple(-x for x in b), -d
    if d > 0.9995:
        q = tuple(x + (y - x) * k for x, y in zip(a, b))
    else:
        th = math.acos(d)
        sa, sb = math.sin((1 - k) * th) / math.sin(th), math.sin(k * th) / math.sin(th)
        q = tuple(x * sa + y * sb for x, y in zip(a, b))
    n = math.sqrt(sum(x * x for x in q))
    return tuple(x / n for x in q)


def add(a, b):
    return tuple(x + y for x, y in zip(a, b))


# ---------------------------------------------------------------------------
# Poses
# ---------------------------------------------------------------------------

def q_conj(q):
    return (q[0], -q[1], -q[2], -q[3])


def euler_of(q):
    """Euler degrees (x, y, z) of q in the engine's order (q = yaw * pitch * roll)."""
    w, x, y, z = q
    # rotation matrix rows
    m00 = 1 - 2 * (y * y + z * z); m01 = 2 * (x * y - w * z); m02 = 2 * (x * z + w * y)
    m10 = 2 * (x * y + w * z); m11 = 1 - 2 * (x * x + z * z); m12 = 2 * (y * z - w * x)
    m20 = 2 * (x * z - w * y); m22 = 1 - 2 * (x * x + y * y)
    sx = max(-1.0, min(1.0, -m12))
    ex = math.asin(sx)
    if abs(sx) < 0.99999:
        ey = math.atan2(m02, m22)
        ez = math.atan2(m10, m11)
    else:
        ey = math.atan2(-m20, m00)
        ez = 0.0
    return (math.degrees(ex), math.degrees(ey), math.degrees(ez))


def sub(a, b):
    return tuple(x - y for x, y in zip(a, b))


def mul(a, k):
    return tuple(x * k for x in a)


def dot(a, b):
    return sum(x * y for x, y in zip(a, b))


def cross(a, b):
    return (a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0])


def norm(a):
    n = math.sqrt(dot(a, a))
    return mul(a, 1.0 / n) if n > 1e-9 else (0.0, 0.0, 0.0)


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


# ---------------------------------------------------------------------------
# Clips
# ---------------------------------------------------------------------------

CLIP = {}  # name -> Clip, in the order made


class Clip:
    def __init__(self, name, length, comment, loop=False):
        self.name, self.length, self.comment, self.loop = name, float(length), comment, loop
        self.keys, self.roots, self.events = [], [], []
        if name in CLIP:
            raise SystemExit("clip made twice: " + name)
        CLIP[name] = self

    @property
    def path(self):
        return CLIPS + "/" + self.name

    def key(self, t, p):
        self.keys.append((float(t), p))
        return self

    def root(self, *points):
        """Forward (z) displacement of the model since the clip's start: (time, z) pairs."""
        self.roots = [(float(t), float(z)) for t, z in points]
        return self

    def event(self, t, function, **arg):
        self.events.append((float(t), function, arg))
        return self

    def pose_at(self, t):
        """The key pose at a key's time (the checks look at keys only)."""
        for kt, p in self.keys:
            if abs(kt - t) < 1e-6:
                return p
        raise KeyError("%s has no key at %.3f" % (self.name, t))

    def sample(self, t):
        """The pose at any time, blended between keys as the engine does (slerp per bone)."""
        keys = self.keys
        if t <= keys[0][0]:
            return keys[0][1]
        if t >= keys[-1][0]:
            return keys[-1][1]
        for (t0, a), (t1, b) in zip(keys, keys[1:]):
            if t <= t1:
                k = (t - t0) / (t1 - t0) if t1 > t0 else 1.0
                break
        out = Pose()
        for bone in BONES:
            out.rot[bone] = euler_of(q_slerp(q_euler(a.r(bone)), q_euler(b.r(bone)), k))
        pa, pb = a.pos.get("Hips", (0, 0, 0)), b.pos.get("Hips", (0, 0, 0))
        out.pos["Hips"] = tuple(x + (y - x) * k for x, y in zip(pa, pb))
        return out

    def root_at(self, t):
        if not self.roots:
            return 0.0
        pts = self.roots
        if t <= pts[0][0]:
            return pts[0][1]
        for (t0, z0), (t1, z1) in zip(pts, pts[1:]):
            if t <= t1:
                return z0 + (z1 - z0) * (t - t0) / (t1 - t0) if t1 > t0 else z1
        return pts[-1][1]

    def times(self, function):
        return [t for t, f, _ in self.events if f == function]

    def json(self):
        bones = [b for b in BONES if any(abs(c) > 0.05 for _, p in self.keys for c in p.r(b))]
        moved = any(any(abs(c) > 1e-4 for c in p.pos.get("Hips", (0, 0, 0))) for _, p in self.keys)
        keys = []
        for t, p in self.keys:
            k = {"time": t, "rotations": {b: [round(c, 1) for c in p.r(b)] for b in bones}}
            if moved:
                k["positions"] = {"Hips": [round(c, 3) for c in p.pos.get("Hips", (0, 0, 0))]}
            keys.append(k)
        out = {"comment": self.comment, "length": self.length}
        if self.loop:
            out["loop"] = True
        out["keys"] = keys
        if self.roots:
            out["rootMotion"] = [{"time": t, "z": z} for t, z in self.roots]
        if self.events:
            evs = []
            for t, f, arg in sorted(self.events, key=lambda e: e[0]):
                e = {"time": t, "function": f}
                e.update(arg)
                evs.append(e)
            out["events"] = evs
        return out


def mirrored_clip(src, name, comment):
    """The same clip for the other side: the engine's mirror, baked into a file of its own
    so that both sides keep the orthodox stance at their ends."""
    c = Clip(name, src.length, comment, src.loop)
    for t, p in src.keys:
        c.key(t, p.mirrored())
    c.roots = list(src.roots)
    c.events = list(src.events)
    return c


def held(name, length, p, comment, loop=True):
    return Clip(name, length, comment, loop).key(0, p).key(length, p)


# ---- locomotion ----

def idle_clips():
    Clip("Idle", 1.6, "Guard stance, a slow breath: fists up by the chin, left side leading.", loop=True) \
        .key(0, STANCE).key(0.8, STANCE_BREATH).key(1.6, STANCE)
    Clip("IdleBounce", 0.5, "A light fighter's stance: bouncing on the balls of the feet.", loop=True) \
        .key(0, BOUNCE_UP).key(0.25, BOUNCE_DOWN).key(0.5, BOUNCE_UP)
    Clip("IdleBrute", 2.4, "A big man's stance: square, hands low, the chest heaving slowly.", loop=True) \
        .key(0, BRUTE).key(1.2, BRUTE_BREATH).key(2.4, BRUTE)


def walk_keys(stride=0.32, low=0.88, high=0.915, lift=0.13):
    """Four key poses of a guarded walk: left contact, right passing, right contact, left passing."""
    def step(front, height):
        back = other(front)
        legs = {front: side_of(front, (-0.13, 0, stride)), back: side_of(back, (-0.13, 0.02, -stride))}
        return pose(STANCE, height=height, Hips=(0, 12, 0), Chest=(4, 5 + (4 if front == "R" else -4), 0),
                    arms={"L": (-0.02, 1.46, 0.4), "R": (0.12, 1.44, 0.2)}, legs=legs,
                    feet={front: -8, back: 24})

    def passing(swing, height):
        plant = other(swing)
        legs = {plant: side_of(plant, (-0.13, 0, 0.0)), swing: side_of(swing, (-0.13, lift, 0.04))}
        return pose(STANCE, height=height, Hips=(0, 12, 0), Chest=(4, 5, 0),
                    arms={"L": (-0.02, 1.48, 0.41), "R": (0.12, 1.46, 0.21)}, legs=legs,
                    feet={plant: 0, swing: 12})
    return [step("L", low), passing("R", high), step("R", low), passing("L", high)]


def walk_clips():
    a, b, c, d = walk_keys()
    Clip("Walk", 0.52, "A guarded walk forward; at WalkSpeed 1 the feet keep pace with 2.5 units a second.",
         loop=True).key(0, a).key(0.13, b).key(0.26, c).key(0.39, d).key(0.52, a)
    # Backing off is the walk played backwards with the weight on the heels.
    back = [pose(k, Spine=(0, 5, 0), Chest=(-2, k.r("Chest")[1], 0),
                 arms={"L": (-0.03, 1.52, 0.36), "R": (0.12, 1.5, 0.2)}) for k in (a, b, c, d)]
    Clip("BackStep", 0.52, "Backing away in guard: the walk cycle reversed, leaning back, hands high.",
         loop=True).key(0, back[0]).key(0.13, back[3]).key(0.26, back[2]).key(0.39, back[1]).key(0.52, back[0])


def air_clips():
    crouch = pose(STANCE, height=0.7, Spine=(20, 5, 0), Chest=(10, 5, 0),
                  arms={"L": ((-0.28, 1.0, -0.12), (-1, 0, 0.5)), "R": ((0.3, 1.0, -0.18), (1, 0, 0.5))},
                  legs=STANCE_LEGS)
    spring = pose(STANCE, height=0.97, Spine=(-4, 5, 0), Chest=(-2, 5, 0),
                  arms={"L": (-0.12, 1.78, 0.32), "R": (0.18, 1.76, 0.22)},
                  legs={"L": (-0.12, 0.05, 0.08), "R": (0.12, 0.05, -0.06)}, feet={"L": 45, "R": 45})
    Clip("JumpTakeOff", 0.25, "Take-off: a quick crouch and a spring, arms thrown up.") \
        .key(0, STANCE).key(0.08, crouch).key(0.19, spring).key(0.25, spring)
    Clip("Air", 0.6, "Airborne: knees tucked, guard held.", loop=True).key(0, AIR).key(0.3, AIR2).key(0.6, AIR)
    land = pose(STANCE, height=0.66, Spine=(26, 5, 0), Chest=(10, 5, 0),
                arms={"L": (-0.04, 1.12, 0.42), "R": (0.16, 1.08, 0.3)},
                legs={"L": (-0.15, 0, 0.22), "R": (0.15, 0, -0.16)})
    Clip("Land", 0.3, "Landing: the knees soak it up, then back to guard.") \
        .key(0, AIR).key(0.05, land).key(0.14, blend(land, STANCE, 0.45)).key(0.3, STANCE) \
        .event(0.02, "ShowDustEffectLand")


# ---- attacks ----
# Every blow: a wind-up with its whoosh, the impact frame ("Check4Hit"), a short
# hold so the hit reads, the lock released about two thirds in ("AttackLock":
# the next press of a combo may come), and the way back to guard.

STRIKE = {}  # clip name -> (bone, point in the bone's space, behind the fighter?)
FIST_AT = ("Hand", FIST)
BALL = (0, -0.05, 0.13)   # ball of the foot
SOLE_PT = (0, -0.07, 0.04)
KNEE_PT = (0, 0.0, 0.07)
ELBOW_PT = (0, 0.0, 0.0)


def attack(name, length, comment, keys, hit, lock, sfx, strike, windup=None, root=(), behind=False):
    c = Clip(name, length, comment)
    for t, p in keys:
        c.key(t, p)
    if root:
        c.root(*root)
    c.event(windup if windup is not None else max(0.0, hit - 0.1), "PlaySFX", string=sfx)
    c.event(hit, "Check4Hit")
    c.event(lock, "AttackLock")
    STRIKE[name] = (strike[0], strike[1], behind)
    return c


def guard_arm(side):
    return GUARD_ARMS[side]


def punch_clips():
    # Jab: the lead (left) hand snaps out and back.
    jab = stance_with(height=0.885, Spine=(6, 10, 0), Chest=(8, 24, 0),
                      arms={"L": (0.0, 1.5, 0.9), "R": (0.1, 1.47, 0.24)})
    attack("Jab", 0.38, "Left jab: out at 0.12 s, the next press from 0.24 s.",
           [(0, STANCE), (0.05, stance_with(Chest=(4, 2, 0), arms={"L": (-0.03, 1.45, 0.36), "R": guard_arm("R")})),
            (0.12, jab), (0.17, jab), (0.38, STANCE)],
           hit=0.12, lock=0.24, sfx="Whoosh", windup=0.03, strike=("HandL", FIST),
           root=[(0, 0), (0.12, 0.08)])
    # A second, quicker jab that doubles up with the first.
    jab2 = stance_with(height=0.88, Spine=(8, 12, 0), Chest=(10, 26, 0),
                       arms={"L": (0.02, 1.52, 0.92), "R": (0.1, 1.47, 0.24)})
    attack("JabDouble", 0.36, "Left jab, doubled: a half-retracted hand fired again, stepping in.",
           [(0, stance_with(arms={"L": (-0.02, 1.48, 0.55), "R": guard_arm("R")})), (0.1, jab2), (0.15, jab2),
            (0.36, STANCE)],
           hit=0.1, lock=0.23, sfx="Whoosh", windup=0.02, strike=("HandL", FIST), root=[(0, 0), (0.1, 0.1)])
    # Cross: the rear hand, hips and heel turning through.
    cross = stance_with(height=0.875, Hips=(0, -2, 0), Spine=(6, -14, 0), Chest=(10, -30, 0),
                        arms={"L": (-0.1, 1.5, 0.3), "R": (0.02, 1.52, 0.92)}, feet={"R": 30})
    attack("Cross", 0.45, "Right cross: the rear hand straight down the middle, turning the hips.",
           [(0, STANCE), (0.06, stance_with(Chest=(4, 12, 0), arms={"L": guard_arm("L"), "R": (0.14, 1.43, 0.14)})),
            (0.16, cross), (0.22, cross), (0.45, STANCE)],
           hit=0.16, lock=0.29, sfx="Whoosh", windup=0.05, strike=("HandR", FIST), root=[(0, 0), (0.16, 0.12)])
    # Hooks: the elbow up and out, the fist arriving from the side.
    hook_l = stance_with(height=0.86, Hips=(0, 22, 0), Spine=(5, 12, 0), Chest=(8, 30, 0),
                         arms={"L": ((0.12, 1.52, 0.66), (-1, 0.35, -0.1)), "R": guard_arm("R")})
    attack("HookL", 0.55, "Left hook: the lead hand swings in from the side at head height.",
           [(0, STANCE), (0.1, stance_with(Chest=(6, -12, 0), Spine=(4, -5, 0),
                                           arms={"L": ((-0.32, 1.4, 0.28), (-1, -0.3, -0.3)), "R": guard_arm("R")})),
            (0.22, hook_l), (0.28, hook_l), (0.55, STANCE)],
           hit=0.22, lock=0.36, sfx="Punch", windup=0.08, strike=("HandL", FIST), root=[(0, 0), (0.22, 0.1)])
    hook_r = stance_with(height=0.86, Hips=(0, -5, 0), Spine=(5, -14, 0), Chest=(8, -32, 0),
                         arms={"L": (-0.08, 1.5, 0.32), "R": ((-0.1, 1.52, 0.64), (1, 0.35, -0.1))}, feet={"R": 30})
    attack("HookR", 0.6, "Right hook: the rear hand looping in, the whole body behind it.",
           [(0, STANCE), (0.1, stance_with(Chest=(6, 20, 0), arms={"L": guard_arm("L"), "R": ((0.34, 1.38, 0.08), (1, -0.3, -0.3))})),
            (0.24, hook_r), (0.3, hook_r), (0.6, STANCE)],
           hit=0.24, lock=0.39, sfx="Punch", windup=0.1, strike=("HandR", FIST), root=[(0, 0), (0.24, 0.12)])
    body_l = stance_with(height=0.79, Hips=(0, 20, 0), Spine=(16, 10, 0), Chest=(10, 25, 0),
                         arms={"L": ((0.1, 1.12, 0.62), (-1, -0.2, 0)), "R": guard_arm("R")})
    attack("BodyHook", 0.5, "Left hook to the ribs: dipping low, the lead hand digging in.",
           [(0, STANCE), (0.08, stance_with(height=0.84, Chest=(8, -10, 0),
                                            arms={"L": ((-0.32, 1.15, 0.25), (-1, -0.3, -0.2)), "R": guard_arm("R")})),
            (0.2, body_l), (0.26, body_l), (0.5, STANCE)],
           hit=0.2, lock=0.32, sfx="Punch", windup=0.06, strike=("HandL", FIST), root=[(0, 0), (0.2, 0.1)])
    # Uppercuts: a dip, then the fist driven up under the chin.
    def uppercut(side, length, hit, lock, root):
        s = 1 if side == "R" else -1
        dip = stance_with(height=0.78, Spine=(14, 8 * s, 0), Chest=(8, 15 * s, 0),
                          arms={side: (side_of(side, (-0.25, 1.0, 0.22)), side_of(side, (-0.3, -1, -0.5))),
                                other(side): guard_arm(other(side))})
        up = stance_with(height=0.94, Spine=(-6, -10 * s, 0), Chest=(-4, -25 * s, 0),
                         arms={side: (side_of(side, (-0.02, 1.63, 0.6)), (0, -1, 0.3)),
                               other(side): guard_arm(other(side))},
                         feet={"R": 35, "L": 10})
        return [(0, STANCE), (0.14, dip), (hit, up), (hit + 0.06, up), (length, STANCE)]
    attack("UppercutR", 0.65, "Right uppercut: down into the knees, then up through the chin.",
           uppercut("R", 0.65, 0.28, 0.42, None), hit=0.28, lock=0.42, sfx="Punch", windup=0.14,
           strike=("HandR", FIST), root=[(0, 0), (0.14, 0.04), (0.28, 0.15)])
    attack("UppercutL", 0.6, "Left uppercut from the lead side, shorter and sharper.",
           uppercut("L", 0.6, 0.26, 0.39, None), hit=0.26, lock=0.39, sfx="Punch", windup=0.13,
           strike=("HandL", FIST), root=[(0, 0), (0.13, 0.03), (0.26, 0.12)])
    # Elbow: short range, the point of the elbow across the jaw.
    elbow = stance_with(height=0.86, Hips=(0, 0, 0), Spine=(5, -15, 0), Chest=(8, -40, 0),
                        arms={"L": (-0.1, 1.5, 0.3), "R": ((-0.14, 1.5, 0.26), (0.4, 0.1, 1))}, feet={"R": 30})
    attack("ElbowR", 0.55, "Right elbow: a short, brutal swing across the jaw.",
           [(0, STANCE), (0.1, stance_with(Chest=(5, 25, 0), arms={"L": guard_arm("L"), "R": ((0.28, 1.45, 0.1), (1, 0, -0.5))})),
            (0.2, elbow), (0.26, elbow), (0.55, STANCE)],
           hit=0.2, lock=0.35, sfx="Punch", windup=0.08, strike=("LowerArmR", ELBOW_PT), root=[(0, 0), (0.2, 0.2)])


def kick_clips():
    def front_kick(side, length, hit, lock, height):
        plant = other(side)
        chamber = stance_with(height=0.9, Spine=(-4, 5, 0),
                              legs={plant: side_of(plant, (-0.13, 0, 0.06)),
                                    side: (side_of(side, (-0.12, 0.55, 0.32)), (0, 0.6, 1))},
                              feet={side: None}, arms=GUARD_ARMS)
        out = stance_with(height=0.9, Spine=(-14, 0, 0), Chest=(-4, 5, 0),
                          legs={plant: side_of(plant, (-0.13, 0, 0.04)),
                                side: (side_of(side, (-0.1, height, 0.92)), (0, 1, 0.2))},
                          feet={side: None}, arms={"L": (-0.08, 1.48, 0.36), "R": (0.16, 1.45, 0.16)})
        return [(0, STANCE), (hit - 0.12, chamber), (hit, out), (hit + 0.06, out), (lock + 0.04, chamber),
                (length, STANCE)]
    attack("FrontKickR", 0.55, "Right push kick: knee up, the sole driven into the belly, back to the knee.",
           front_kick("R", 0.55, 0.24, 0.36, 0.85), hit=0.24, lock=0.36, sfx="Kick", windup=0.1,
           strike=("FootR", SOLE_PT), root=[(0, 0), (0.24, 0.12)])
    attack("FrontKickL", 0.5, "Left push kick off the lead leg, quick and straight.",
           front_kick("L", 0.5, 0.2, 0.32, 0.9), hit=0.2, lock=0.32, sfx="Kick", windup=0.08,
           strike=("FootL", SOLE_PT), root=[(0, 0), (0.2, 0.08)])

    def roundhouse(side, length, hit, lock, turn, tilt, target):
        plant = other(side)
        s = 1 if side == "R" else -1
        chamber = stance_with(height=0.88, Hips=(0, -0.5 * turn * s, 0.5 * tilt * s), Spine=(0, 0, -0.3 * tilt * s),
                              legs={plant: side_of(plant, (-0.1, 0, 0.04)),
                                    side: (side_of(side, (-0.35, 0.7, 0.15)), side_of(side, (-1, 0.5, 0.8)))},
                              feet={plant: 10, side: None}, arms=GUARD_ARMS)
        out = stance_with(height=0.9, Hips=(0, -turn * s, tilt * s), Spine=(0, 0, -0.4 * tilt * s),
                          Chest=(0, 10 * s, -0.2 * tilt * s),
                          legs={plant: side_of(plant, (-0.06, 0, 0.02)),
                                side: (side_of(side, target), side_of(side, (-0.6, 1, 0.2)))},
                          feet={plant: 14, side: None},
                          arms={"L": (-0.15, 1.4, 0.3), "R": (0.22, 1.38, 0.1)})
        return [(0, STANCE), (hit - 0.16, chamber), (hit, out), (hit + 0.07, out),
                (hit + 0.2, blend(chamber, STANCE, 0.4)), (length, STANCE)]
    attack("RoundhouseR", 0.75, "Right roundhouse: the body turns and leans away, the shin whips round to the head.",
           roundhouse("R", 0.75, 0.34, 0.5, 60, 28, (0.05, 1.4, 0.88)), hit=0.34, lock=0.5, sfx="Kick",
           windup=0.18, strike=("FootR", BALL), root=[(0, 0), (0.34, 0.15)])
    attack("RoundhouseL", 0.7, "Left roundhouse off the lead leg to the ribs.",
           roundhouse("L", 0.7, 0.3, 0.46, 55, 22, (0.05, 1.1, 0.9)), hit=0.3, lock=0.46, sfx="Kick",
           windup=0.16, strike=("FootL", BALL), root=[(0, 0), (0.3, 0.12)])

    def low_kick(side, length, hit, lock):
        plant = other(side)
        s = 1 if side == "R" else -1
        load = stance_with(height=0.88, Hips=(0, -15 * s, 0),
                           legs={plant: side_of(plant, (-0.12, 0, 0.1)),
                                 side: (side_of(side, (-0.28, 0.22, 0.0)), side_of(side, (-1, 0.3, 1)))},
                           feet={side: None}, arms=GUARD_ARMS)
        out = stance_with(height=0.86, Hips=(0, -40 * s, 8 * s), Spine=(6, 0, -4 * s), Chest=(4, 15 * s, 0),
                          legs={plant: side_of(plant, (-0.1, 0, 0.08)),
                                side: (side_of(side, (0.1, 0.36, 0.84)), side_of(side, (-0.5, 1, 0.3)))},
                          feet={plant: 10, side: None}, arms={"L": (-0.12, 1.45, 0.34), "R": (0.18, 1.42, 0.14)})
        return [(0, STANCE), (hit - 0.11, load), (hit, out), (hit + 0.06, out), (length, STANCE)]
    attack("LowKickR", 0.45, "Right low kick: the shin chopped into the thigh.",
           low_kick("R", 0.45, 0.18, 0.29), hit=0.18, lock=0.29, sfx="Kick", windup=0.07,
           strike=("FootR", BALL), root=[(0, 0), (0.18, 0.1)])
    attack("LowKickL", 0.42, "Left low kick to the lead leg, in and out.",
           low_kick("L", 0.42, 0.17, 0.27), hit=0.17, lock=0.27, sfx="Kick", windup=0.06,
           strike=("FootL", BALL), root=[(0, 0), (0.17, 0.08)])
    # Knee: both hands pull the man's head down onto the rising knee.
    clinch = {"L": (-0.12, 1.5, 0.55), "R": (0.12, 1.5, 0.55)}
    pull = {"L": (-0.1, 1.3, 0.5), "R": (0.1, 1.3, 0.5)}
    knee = stance_with(height=0.93, Hips=(-14, 0, 0), Spine=(14, 0, 0), Chest=(6, 0, 0),
                       legs={"L": (-0.12, 0, 0.08), "R": ((0.1, 0.62, 0.16), (0, 0.5, 1))},
                       feet={"L": 20, "R": None}, arms=pull)
    attack("KneeR", 0.45, "Right knee: hands grab and pull down, the knee drives up into the body.",
           [(0, STANCE), (0.06, stance_with(Hips=(0, 0, 0), arms=clinch)), (0.17, knee), (0.23, knee), (0.45, STANCE)],
           hit=0.17, lock=0.29, sfx="Kick", windup=0.05, strike=("LowerLegR", KNEE_PT), root=[(0, 0), (0.17, 0.14)])
    # Side kick: turned side-on, the heel driven straight out.
    chamber = stance_with(height=0.88, Hips=(0, -70, 10), Spine=(0, 0, -6),
                          legs={"L": (-0.05, 0, 0.02), "R": ((0.02, 0.62, 0.2), (-1, 0.6, 0.4))},
                          feet={"L": 10, "R": None}, arms=GUARD_ARMS)
    side = stance_with(height=0.9, Hips=(0, -85, 24), Spine=(0, 0, -12), Chest=(0, 10, -6),
                       legs={"L": (-0.02, 0, -0.02), "R": ((0.0, 1.0, 1.0), (-1, 1, 0))},
                       feet={"L": 10, "R": None}, arms={"L": (-0.2, 1.4, 0.2), "R": (0.25, 1.35, 0.0)})
    attack("SideKick", 0.65, "Right side kick: turned side-on, the heel stamped straight through.",
           [(0, STANCE), (0.16, chamber), (0.3, side), (0.37, side), (0.5, chamber), (0.65, STANCE)],
           hit=0.3, lock=0.42, sfx="Kick", windup=0.14, strike=("FootR", SOLE_PT), root=[(0, 0), (0.3, 0.2)])


def rear_clips():
    # Rear blows land behind the model: the fighter has already turned his facing to the
    # man behind him, and the lock release snaps the model round.
    back_elbow = stance_with(height=0.87, Spine=(-4, 22, 0), Chest=(-2, 38, 0), head_turn=150,
                             arms={"L": guard_arm("L"), "R": ((0.3, 1.36, -0.12), (0.2, 0, -1))}, feet={"L": 20})
    attack("BackElbow", 0.5, "Rear elbow: the right elbow driven back into the man behind, a look over the shoulder.",
           [(0, STANCE), (0.06, stance_with(Chest=(4, -12, 0), arms={"L": guard_arm("L"), "R": (0.1, 1.45, 0.4)})),
            (0.18, back_elbow), (0.24, back_elbow), (0.5, STANCE)],
           hit=0.18, lock=0.32, sfx="Punch", windup=0.05, strike=("LowerArmR", ELBOW_PT), behind=True,
           root=[(0, 0), (0.18, -0.12)])
    back_fist = stance_with(height=0.88, Hips=(0, -20, 0), Spine=(0, -25, 0), Chest=(0, -40, 0), head_turn=-150,
                            arms={"L": ((-0.45, 1.52, -0.52), (-0.3, 1, 0)), "R": guard_arm("R")}, feet={"R": 20})
    attack("BackFist", 0.55, "Spinning back fist: the lead arm whipped round behind at head height.",
           [(0, STANCE), (0.1, stance_with(Chest=(4, 20, 0), arms={"L": (0.1, 1.45, 0.35), "R": guard_arm("R")})),
            (0.22, back_fist), (0.28, back_fist), (0.55, STANCE)],
           hit=0.22, lock=0.36, sfx="Whoosh", windup=0.08, strike=("HandL", FIST), behind=True,
           root=[(0, 0), (0.22, -0.1)])
    tuck = stance_with(height=0.86, Spine=(20, 5, 0),
                       legs={"L": (-0.13, 0, 0.16), "R": ((0.12, 0.5, 0.2), (0, 0.3, 1))}, feet={"R": None},
                       arms=GUARD_ARMS)
    donkey = stance_with(height=0.84, Spine=(38, 0, 0), Chest=(12, 0, 0), head_turn=0,
                         legs={"L": (-0.13, 0, 0.2), "R": ((0.1, 0.92, -0.84), (0, -1, -0.2))}, feet={"R": None},
                         arms={"L": (-0.1, 1.2, 0.45), "R": (0.15, 1.18, 0.35)})
    attack("BackKick", 0.6, "Back kick: folded over, the right heel thrust straight back.",
           [(0, STANCE), (0.12, tuck), (0.26, donkey), (0.33, donkey), (0.45, tuck), (0.6, STANCE)],
           hit=0.26, lock=0.4, sfx="Kick", windup=0.1, strike=("FootR", (0, -0.07, -0.04)), behind=True,
           root=[(0, 0), (0.26, -0.12)])
    # A spinning hook kick for the rear set: the heel swept round behind.
    spin = stance_with(height=0.9, Hips=(0, 50, -24), Spine=(0, 20, 12), Chest=(0, 20, 0), head_turn=160,
                       legs={"L": (-0.1, 0, 0.12), "R": ((0.35, 1.25, -0.75), (1, 0.4, 0))}, feet={"L": 15, "R": None},
                       arms={"L": (-0.3, 1.35, 0.2), "R": (0.2, 1.4, 0.3)})
    attack("SpinHeel", 0.7, "Spinning heel kick: turning away, the right heel swept round at the head behind.",
           [(0, STANCE), (0.16, stance_with(Hips=(0, 35, 0), legs={"L": (-0.12, 0, 0.14), "R": ((0.2, 0.45, -0.3), (1, 0.5, 0))},
                                            feet={"R": None}, arms=GUARD_ARMS)),
            (0.32, spin), (0.38, spin), (0.7, STANCE)],
           hit=0.32, lock=0.46, sfx="Kick", windup=0.14, strike=("FootR", (0, -0.07, -0.04)), behind=True,
           root=[(0, 0), (0.32, -0.1)])


def air_attack_clips():
    # Air attacks strike on every frame from 0.1 s until landing; the clip paints the blow.
    cock = pose(AIR, arms={"L": (-0.05, 1.5, 0.35), "R": ((0.28, 1.5, -0.12), (1, -0.5, -0.3))})
    punch = pose(AIR, Spine=(26, -10, 0), Chest=(10, -20, 0),
                 arms={"L": (-0.15, 1.4, 0.25), "R": (0.0, 0.92, 0.7)}, legs={"L": (-0.13, 0.5, 0.15), "R": (0.13, 0.4, -0.2)},
                 feet={"L": 20, "R": 30})
    attack("JumpPunch", 0.5, "Diving punch from the air: the right fist hammered down at the head.",
           [(0, AIR), (0.05, cock), (0.14, punch), (0.3, punch), (0.5, AIR)],
           hit=0.14, lock=0.32, sfx="Punch", windup=0.03, strike=("HandR", FIST))
    chamber = pose(AIR, legs={"L": (-0.13, 0.55, 0.1), "R": ((0.12, 0.6, 0.25), (0, 1, 1))}, feet={"L": 20, "R": None})
    flying = pose(AIR, Spine=(-12, 0, 0), Chest=(-4, 5, 0),
                  arms={"L": (-0.3, 1.5, 0.1), "R": (0.32, 1.45, 0.05)},
                  legs={"L": (-0.13, 0.6, 0.05), "R": ((0.08, 0.4, 0.85), (0, 1, 0))}, feet={"L": 20, "R": None})
    attack("JumpKick", 0.55, "Flying kick: the right leg shot out forward and down, the left tucked.",
           [(0, AIR), (0.08, chamber), (0.18, flying), (0.4, flying), (0.55, AIR)],
           hit=0.18, lock=0.35, sfx="Kick", windup=0.04, strike=("FootR", SOLE_PT))


def ground_attack_clips():
    # On a man lying in front: 0.5 to 1 ahead, near the floor.
    kneel = dict(legs={"L": (-0.15, 0, 0.42), "R": ((0.15, 0.03, -0.34), (0, -1, 0.6))}, feet={"R": None})
    raise_ = pose(STANCE, height=0.6, Hips=(0, 5, 0), Spine=(28, 0, 0), Chest=(8, 0, 0), head_turn=0,
                  arms={"L": (-0.15, 0.95, 0.45), "R": ((0.28, 1.32, 0.18), (1, -0.3, -0.3))}, **kneel)
    down = pose(STANCE, height=0.52, Hips=(0, 0, 0), Spine=(48, 0, 0), Chest=(16, 0, 0), Head=(-20, 0, 0), look=False,
                arms={"L": (-0.2, 0.7, 0.45), "R": (0.04, 0.24, 0.8)}, **kneel)
    attack("GroundPunch", 0.6, "Down on one knee, a right hand hammered into the man on the floor.",
           [(0, STANCE), (0.13, raise_), (0.32, down), (0.39, down), (0.6, STANCE)],
           hit=0.32, lock=0.39, sfx="Punch", windup=0.16, strike=("HandR", FIST), root=[(0, 0), (0.13, 0.1)])
    both_up = pose(STANCE, height=0.62, Spine=(10, 0, 0), Chest=(-10, 0, 0), head_turn=0,
                   arms={"L": ((-0.1, 1.75, 0.2), (-1, 0, 0)), "R": ((0.1, 1.75, 0.2), (1, 0, 0))}, **kneel)
    both_down = pose(STANCE, height=0.5, Spine=(52, 0, 0), Chest=(16, 0, 0), Head=(-20, 0, 0), look=False,
                     arms={"L": (-0.05, 0.22, 0.78), "R": (0.05, 0.22, 0.78)}, **kneel)
    attack("GroundHammer", 0.75, "Both fists raised high and brought down together on the man on the floor.",
           [(0, STANCE), (0.2, both_up), (0.4, both_down), (0.5, both_down), (0.75, STANCE)],
           hit=0.4, lock=0.5, sfx="Punch", windup=0.22, strike=("HandR", FIST), root=[(0, 0), (0.2, 0.1)])
    lift = stance_with(height=0.88, Spine=(-6, 5, 0),
                       legs={"L": (-0.13, 0, 0.1), "R": ((0.12, 0.6, 0.45), (0, 0.5, 1))}, feet={"R": None},
                       arms={"L": (-0.25, 1.4, 0.3), "R": (0.25, 1.38, 0.1)})
    stomp = stance_with(height=0.82, Spine=(16, 5, 0), Chest=(6, 5, 0), head_turn=0,
                        legs={"L": (-0.13, 0, 0.02), "R": (0.1, 0.0, 0.66)}, feet={"R": 0},
                        arms={"L": (-0.25, 1.3, 0.25), "R": (0.25, 1.25, 0.05)})
    attack("Stomp", 0.65, "Stomp: the knee raised high, the heel driven down on the man on the floor.",
           [(0, STANCE), (0.14, lift), (0.34, stomp), (0.42, stomp), (0.65, STANCE)],
           hit=0.34, lock=0.43, sfx="Kick", windup=0.14, strike=("FootR", SOLE_PT), root=[(0, 0), (0.14, 0.08)])
    back = stance_with(height=0.88, legs={"L": (-0.13, 0, 0.12), "R": ((0.13, 0.3, -0.35), (0, 0, 1))}, feet={"R": None},
                       arms=GUARD_ARMS)
    soccer = stance_with(height=0.86, Spine=(10, 0, 0), Chest=(4, 10, 0),
                         legs={"L": (-0.13, 0, 0.15), "R": ((0.04, 0.18, 0.84), (0, 1, 0.5))}, feet={"L": 10, "R": None},
                         arms={"L": (-0.2, 1.4, 0.25), "R": (0.28, 1.3, 0.0)})
    attack("GroundKick", 0.55, "A kick along the floor into the ribs of the man lying there.",
           [(0, STANCE), (0.12, back), (0.26, soccer), (0.33, soccer), (0.55, STANCE)],
           hit=0.26, lock=0.36, sfx="Kick", windup=0.1, strike=("FootR", BALL), root=[(0, 0), (0.26, 0.1)])


# ---- reactions: written for a blow on the left side, mirrored for the right ----

def reaction(name, length, comment, peak, settle=None, peak_t=0.07, settle_t=None, root=()):
    keys = [(0, STANCE), (peak_t, peak)]
    if settle is not None:
        keys.append((settle_t or length * 0.45, settle))
    keys.append((length, STANCE))
    left = Clip(name + "L", length, comment + " (struck on the left)")
    for t, p in keys:
        left.key(t, p)
    if root:
        left.root(*root)
    right = Clip(name + "R", length, comment + " (struck on the right)")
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


def reaction_clips():
    # Face, weak: the head snapped round to the right, guard knocked open.
    face = hurt(STANCE, height=0.88, Head=(-12, 32, -14), Chest=(-6, 14, -7), Spine=(-3, 6, -3),
                arms={"L": (-0.2, 1.34, 0.3), "R": (0.2, 1.4, 0.12)}, legs=STANCE_LEGS)
    reaction("HitFaceWeak", 0.4, "A light blow to the face: the head snaps round, then the guard comes back",
             face, blend(STANCE, face, 0.55), settle_t=0.18)
    # Face, weak and straight on: the head knocked back (used for both sides).
    snap = hurt(STANCE, height=0.88, Head=(-24, 0, 0), Chest=(-10, 0, 0), Spine=(-4, 0, 0),
                arms={"L": (-0.08, 1.56, 0.3), "R": (0.16, 1.55, 0.12)}, legs=STANCE_LEGS)
    Clip("HitFaceSnap", 0.38, "A straight shot to the face: the head knocked back.") \
        .key(0, STANCE).key(0.06, snap).key(0.17, blend(STANCE, snap, 0.5)).key(0.38, STANCE)
    heavy = hurt(STANCE, height=0.84, Hips=(0, 22, 0), Head=(-26, 38, -24), Chest=(-16, 26, -14), Spine=(-8, 12, -6),
                 arms={"L": ((-0.5, 1.45, 0.05), (-1, 0, 0)), "R": ((0.38, 1.28, 0.15), (1, -0.5, 0))},
                 legs={"L": (-0.16, 0, 0.18), "R": (0.12, 0, -0.26)})
    stagger = hurt(STANCE, height=0.8, Hips=(0, 12, 0), Head=(10, 12, -6), Chest=(8, 8, -4), Spine=(6, 4, 0),
                   arms={"L": (-0.3, 1.2, 0.25), "R": (0.3, 1.2, 0.15)}, legs={"L": (-0.16, 0, 0.2), "R": (0.14, 0, -0.24)})
    reaction("HitFaceHeavy", 0.55, "A heavy blow to the face: spun half round, arms flung, a stagger back",
             heavy, stagger, settle_t=0.26, root=[(0, 0), (0.2, -0.15)])
    body = hurt(STANCE, height=0.85, Spine=(16, 8, 10), Chest=(12, 4, 6), Head=(10, -6, 0),
                arms={"L": ((-0.2, 1.05, 0.18), (-0.5, -1, -0.5)), "R": (0.15, 1.36, 0.2)}, legs=STANCE_LEGS)
    reaction("HitBodyWeak", 0.42, "A blow to the ribs: the body folds round it, the elbow comes down",
             body, blend(STANCE, body, 0.5), peak_t=0.08, settle_t=0.2)
    # A big man barely rocks under the same blows.
    reaction("HitFaceStiff", 0.34, "A light blow to the face of a big man: the head turns, the guard stays",
             blend(STANCE, face, 0.5), blend(STANCE, face, 0.25), settle_t=0.15)
    reaction("HitBodyStiff", 0.36, "A blow to the ribs of a big man: a grunt and a half step",
             blend(STANCE, body, 0.5), blend(STANCE, body, 0.25), peak_t=0.08, settle_t=0.17)
    fold = hurt(STANCE, height=0.76, Spine=(34, 0, 4), Chest=(20, 0, 2), Head=(-18, 0, 0),
                arms={"L": (0.02, 1.0, 0.3), "R": (0.1, 0.98, 0.28)}, legs={"L": (-0.15, 0, 0.2), "R": (0.14, 0, -0.2)})
    reaction("HitBodyHeavy", 0.6, "A heavy blow to the body: doubled over, both arms round the belly",
             fold, blend(STANCE, fold, 0.75), peak_t=0.1, settle_t=0.34, root=[(0, 0), (0.2, -0.12)])
    leg = hurt(STANCE, height=0.87, Spine=(4, 0, -8), Chest=(2, 0, -4),
               arms={"L": (-0.45, 1.3, 0.2), "R": (0.4, 1.36, 0.1)},
               legs={"L": (-0.04, 0.1, 0.02), "R": (0.14, 0, -0.22)}, feet={"L": 25})
    reaction("HitLegWeak", 0.45, "A kick to the leg: the leg knocked from under, arms out for balance",
             leg, hurt(STANCE, height=0.88, arms={"L": (-0.3, 1.38, 0.3), "R": (0.3, 1.4, 0.15)},
                       legs={"L": (-0.1, 0, 0.14), "R": (0.14, 0, -0.22)}), settle_t=0.2)
    buckle = hurt(STANCE, height=0.6, Spine=(20, 0, -10), Chest=(6, 0, -4),
                  arms={"L": (-0.3, 0.85, 0.35), "R": (0.42, 1.2, 0.1)},
                  legs={"L": ((-0.14, 0, 0.06), (0, 0, 1)), "R": (0.16, 0, -0.3)})
    reaction("HitLegHeavy", 0.6, "A heavy kick to the leg: the knee buckles nearly to the floor",
             buckle, blend(STANCE, buckle, 0.7), peak_t=0.09, settle_t=0.34)
    jolt = pose(LYING, look=False, height=0.2, Hips=(-80, 0, 0), Chest=(16, 0, 0), Head=(24, 10, 0),
                arms={"L": ((-0.22, 0.35, -0.12), (-1, 1, 0)), "R": ((0.22, 0.35, -0.16), (1, 1, 0))},
                legs={"L": ((-0.15, 0.0, 0.46), (0, 1, 0.2)), "R": ((0.15, 0.0, 0.52), (0, 1, 0.2))},
                feet={"L": None, "R": None})
    Clip("HitGround", 0.45, "Struck while lying: the body jerks up round the blow and drops back.") \
        .key(0, LYING).key(0.06, jolt).key(0.2, blend(LYING, jolt, 0.5)).key(0.45, LYING)
    # Dodges: a slip away from the blow, quick enough to answer it.
    slip = stance_with(height=0.8, Spine=(8, -5, -16), Chest=(6, -5, -10), Head=(8, 0, -6),
                       arms={"L": (0.0, 1.44, 0.3), "R": (0.16, 1.4, 0.14)},
                       legs={"L": (-0.12, 0, 0.22), "R": (0.2, 0, -0.26)})
    dodge = Clip("DodgeLeft", 0.45, "Slipping a blow aimed at the left: ducking away to the right.") \
        .key(0, STANCE).key(0.1, slip).key(0.24, blend(STANCE, slip, 0.8)).key(0.45, STANCE)
    dodge.event(0.27, "AttackLock")
    right = Clip("DodgeRight", 0.45, "Slipping a blow aimed at the right: ducking away to the left.")
    for t, p in dodge.keys:
        right.key(t, p if p is STANCE else mirror_reaction(p))
    right.events = list(dodge.events)


# ---- the other actions ----

HANDS_UNDER = (180.0, 0.0, 0.0)


def action_clips():
    Clip("Guard", 0.8, "Guard: forearms up in front of the face, chin tucked, knees bent.", loop=True) \
        .key(0, stance_with(height=0.86, Spine=(10, 8, 0), Chest=(10, 6, 0), Head=(14, 0, 0),
                            arms={"L": ((-0.06, 1.62, 0.3), (-0.3, -1, 0)), "R": ((0.08, 1.6, 0.26), (0.3, -1, 0))},
                            legs={"L": (-0.15, 0, 0.26), "R": (0.15, 0, -0.24)})) \
        .key(0.4, stance_with(height=0.85, Spine=(11, 8, 0), Chest=(10, 6, 0), Head=(15, 0, 0),
                              arms={"L": ((-0.06, 1.61, 0.3), (-0.3, -1, 0)), "R": ((0.08, 1.59, 0.26), (0.3, -1, 0))},
                              legs={"L": (-0.15, 0, 0.26), "R": (0.15, 0, -0.24)}))
    CLIP["Guard"].key(0.8, CLIP["Guard"].keys[0][1])

    def pick(name, hands, comment):
        reach = {"R": (0.16, 0.14, 0.5), "L": (-0.16, 0.14, 0.52)}
        arms = {s: reach[s] for s in hands}
        for s in "LR":
            if s not in hands:
                arms[s] = (side_of(s, (-0.16, 0.78, 0.38)))
        low = pose(STANCE, height=0.6, Hips=(0, 5, 0), Spine=(34, 0, 0), Chest=(18, 0, 0), Head=(-18, 0, 0), look=False,
                   arms=arms, legs={"L": (-0.16, 0, 0.3), "R": ((0.16, 0.0, -0.2), (0, -0.3, 1))}, feet={"R": 30})
        c = Clip(name, 0.6, comment).key(0, STANCE).key(0.22, low).key(0.32, low).key(0.6, STANCE)
        c.event(0.28, "PickWeapon")
        return c
    pick("PickUpR", "R", "Picking a weapon up in the right hand: down on bent knees, the hand closes at 0.28 s.")
    pick("PickUpL", "L", "Picking a weapon up in the left hand.")
    pick("PickUpBoth", "LR", "Picking up a two-handed weapon with both hands.")

    overhead = {"L": ((-0.2, 2.02, 0.06), (-1, 0, 0)), "R": ((0.2, 2.02, 0.06), (1, 0, 0))}
    square = {"L": (-0.17, 0, 0.12), "R": (0.17, 0, -0.1)}
    carry = pose(STANCE, height=0.9, Hips=(0, 0, 0), Spine=(-4, 0, 0), Chest=(-4, 0, 0), arms=overhead, legs=square)
    carry2 = pose(carry, height=0.89, arms={"L": ((-0.2, 2.0, 0.07), (-1, 0, 0)), "R": ((0.2, 2.0, 0.07), (1, 0, 0))},
                  legs=square)
    squat = pose(STANCE, height=0.58, Hips=(0, 0, 0), Spine=(30, 0, 0), Chest=(14, 0, 0), Head=(-14, 0, 0), look=False,
                 arms={"L": (-0.2, 0.42, 0.52), "R": (0.2, 0.42, 0.52)}, legs={"L": (-0.21, 0, 0.14), "R": (0.21, 0, -0.1)})
    chest_up = pose(STANCE, height=0.8, Hips=(0, 0, 0), Spine=(10, 0, 0), Chest=(0, 0, 0),
                    arms={"L": (-0.2, 1.3, 0.36), "R": (0.2, 1.3, 0.36)}, legs=square)
    # What is carried hangs from the right hand's holder with the holder's own
    # axes. Overhead the forearms point up, so the hands turn over (180 about
    # x) to keep the load upright on top of them; at the squat, reaching down,
    # they need no turn, and the load rolls upright between the two.
    for p in (chest_up, carry, carry2):
        p.rot["HandL"] = p.rot["HandR"] = HANDS_UNDER
    lift = Clip("Lift", 0.9, "Lifting an object over the head: squat, take hold at 0.3 s, up and carrying at 0.75 s.") \
        .key(0, STANCE).key(0.3, squat).key(0.55, chest_up).key(0.75, carry).key(0.9, carry)
    lift.event(0.3, "Lifting").event(0.75, "Lifted")
    Clip("Carry", 1.0, "Carrying an object over the head; the arms of this clip ride the carrying layer.", loop=True) \
        .key(0, carry).key(0.5, carry2).key(1.0, carry)
    wind = pose(carry, Spine=(-16, 0, 0), Chest=(-8, 0, 0),
                arms={"L": ((-0.2, 1.92, -0.22), (-1, 0, 0)), "R": ((0.2, 1.92, -0.22), (1, 0, 0))}, legs=square)
    throw = pose(STANCE, height=0.86, Hips=(0, 0, 0), Spine=(24, 0, 0), Chest=(10, 0, 0),
                 arms={"L": (-0.2, 1.45, 0.6), "R": (0.2, 1.45, 0.6)}, legs={"L": (-0.15, 0, 0.3), "R": (0.15, 0, -0.2)})
    for p in (wind, throw):
        p.rot["HandL"] = p.rot["HandR"] = HANDS_UNDER
    t = Clip("LiftThrow", 0.6, "Throwing the carried object: lean back, heave forward, it leaves the hands at 0.28 s.") \
        .key(0, carry).key(0.14, wind).key(0.28, throw).key(0.36, throw).key(0.6, STANCE)
    t.event(0.28, "LiftThrowed")
    t.root((0, 0), (0.28, 0.1))
    throw_one = stance_with(height=0.87, Spine=(14, -12, 0), Chest=(8, -30, 0),
                            arms={"L": guard_arm("L"), "R": (0.05, 1.62, 0.7)}, feet={"R": 30})
    tw = Clip("ThrowWeapon", 0.55, "Throwing a held weapon overhand with the right; it leaves the hand at 0.22 s.") \
        .key(0, STANCE).key(0.1, stance_with(Chest=(2, 25, 0), arms={"L": guard_arm("L"), "R": ((0.3, 1.7, -0.25), (1, -1, 0))})) \
        .key(0.22, throw_one).key(0.3, throw_one).key(0.55, STANCE)
    tw.event(0.22, "ThrowWeapon").event(0.35, "AttackLock")

    # The gun: turned side-on, the right arm straight out at shoulder height down the stage.
    # FireGun plays the shot itself, so the clip has no whoosh of its own.
    def arm_out(p, lift=0.0):
        p.aim("UpperArmR", (0.0, lift, 1.0))
        p.aim("LowerArmR", (0.0, lift, 1.0))
        # The hand closed down round the grip, so the barrel (the holder's +z) points where the arm does.
        p.rot["HandR"] = (90.0, 0.0, 0.0)
        return p
    aim = arm_out(stance_with(height=0.89, Hips=(0, -10, 0), Spine=(2, -12, 0), Chest=(0, -20, 0),
                              arms={"L": guard_arm("L")}, feet={"R": 20}))
    kick = arm_out(pose(aim, Chest=(-3, -20, 0), Head=(-4, 0, 0)), lift=0.35)
    gun = Clip("GunFire", 0.6, "Firing a pistol: the right arm straight out at shoulder height, the shot at 0.2 s, "
                               "the kick of it, then back to guard.") \
        .key(0, STANCE).key(0.12, aim).key(0.2, aim).key(0.26, kick).key(0.36, aim).key(0.6, STANCE)
    gun.event(0.2, "FireGun").event(0.2, "Check4Hit").event(0.4, "AttackLock")

    gather = pose(STANCE, height=0.7, Hips=(0, 0, 0), Spine=(24, 0, 0), Chest=(16, 0, 0), Head=(28, 0, 0),
                  arms={"L": (0.08, 0.98, 0.3), "R": (-0.08, 1.0, 0.33)}, legs={"L": (-0.2, 0, 0.1), "R": (0.2, 0, -0.1)})
    flex = pose(STANCE, height=0.92, Hips=(0, 0, 0), Spine=(-8, 0, 0), Chest=(-10, 0, 0), Head=(-20, 0, 0),
                arms={"L": ((-0.34, 1.7, 0.06), (-1, -0.15, 0)), "R": ((0.34, 1.7, 0.06), (1, -0.15, 0))},
                legs={"L": (-0.2, 0, 0.1), "R": (0.2, 0, -0.1)})
    flex2 = pose(flex, Chest=(-12, 0, 0), Head=(-24, 0, 0),
                 arms={"L": ((-0.33, 1.73, 0.07), (-1, -0.15, 0)), "R": ((0.33, 1.73, 0.07), (1, -0.15, 0))},
                 legs={"L": (-0.2, 0, 0.1), "R": (0.2, 0, -0.1)})
    pu = Clip("PowerUp", 1.2, "Powering up: gathered low, then a roaring double flex that kicks up the dust at 0.5 s.") \
        .key(0, STANCE).key(0.3, gather).key(0.5, flex).key(0.7, flex2).key(0.9, flex).key(1.2, STANCE)
    pu.event(0.5, "ShowDustEffectLand")

    whiff_reach = stance_with(height=0.86, Hips=(0, 5, 0), Spine=(14, 0, 0), Chest=(6, 0, 0),
                              arms={"L": (-0.15, 1.38, 0.68), "R": (0.15, 1.38, 0.68)})
    whiff_close = stance_with(height=0.87, Hips=(0, 5, 0), Spine=(8, 0, 0),
                              arms={"L": (-0.06, 1.36, 0.5), "R": (0.06, 1.36, 0.5)})
    w = Clip("GrabWhiff", 0.5, "A grab that catches nothing: both hands reach and close on air.") \
        .key(0, STANCE).key(0.14, whiff_reach).key(0.24, whiff_close).key(0.5, STANCE)
    w.root((0, 0), (0.14, 0.1))
    w.event(0.05, "PlaySFX", string="Whoosh").event(0.32, "AttackLock")


# ---- down and up again ----

def floor_clips():
    fly = pose(None, look=False, height=0.95, Hips=(-35, 0, 0), Spine=(-10, 0, 0), Chest=(-10, 0, 0), Head=(25, 0, 0),
               arms={"L": ((-0.36, 1.72, 0.36), (-1, 0, -0.3)), "R": ((0.36, 1.76, 0.3), (1, 0, -0.3))},
               legs={"L": ((-0.12, 0.38, 0.58), (0, 1, 0.3)), "R": ((0.12, 0.22, 0.46), (0, 1, 0.3))},
               feet={"L": None, "R": None})
    fly2 = pose(fly, look=False, Hips=(-40, 0, 0),
                arms={"L": ((-0.46, 1.6, 0.2), (-1, 0, -0.3)), "R": ((0.46, 1.68, 0.26), (1, 0, -0.3))},
                legs={"L": ((-0.12, 0.3, 0.52), (0, 1, 0.3)), "R": ((0.12, 0.28, 0.56), (0, 1, 0.3))},
                feet={"L": None, "R": None})
    Clip("KnockFly", 0.5, "Knocked off the feet: flying backwards, arms and legs thrown forward.", loop=True) \
        .key(0, fly).key(0.25, fly2).key(0.5, fly)
    Clip("Lying", 1.2, "Lying on the back, winded, chest heaving.", loop=True) \
        .key(0, LYING).key(0.6, LYING_BREATH).key(1.2, LYING)
    Clip("StandUp", 0.8, "Getting up: sit up, onto one knee, rise into guard.") \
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
    Clip("DieStand", 1.2, "Death on the feet: a last recoil, the knees go, over backwards and still.") \
        .key(0, STANCE).key(0.12, recoil).key(0.4, buckle).key(0.65, toppling).key(0.8, LYING) \
        .key(0.92, bounce).key(1.2, DEAD).event(0.8, "Drop")
    arch = pose(LYING, look=False, height=0.17, Chest=(-14, 0, 0), Head=(-22, 10, 0),
                arms={"L": ((-0.45, 0.3, -0.3), (-1, 1, 0)), "R": ((0.42, 0.3, -0.5), (1, 1, 0))},
                legs={"L": ((-0.15, 0.02, 0.5), (0, 1, 0.2)), "R": ((0.16, 0.02, 0.62), (0, 1, 0.2))},
                feet={"L": None, "R": None})
    Clip("DieGround", 0.9, "Death on the floor: one last jerk, then limp.") \
        .key(0, LYING).key(0.15, arch).key(0.45, DEAD).key(0.9, DEAD)
    caught = pose(KNEELING, look=False, Head=(-25, 0, 0), Chest=(-14, 0, 0), Spine=(0, 0, 0))
    Clip("DieStandingUp", 1.0, "Death while getting up: caught on one knee, tipped back onto the floor.") \
        .key(0, KNEELING).key(0.2, caught).key(0.5, SITTING).key(0.72, LYING).key(1.0, DEAD).event(0.72, "Drop")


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
GRAB_STRIKE = {}  # step clip -> ((bone, point) that strikes, (bone, point) of the held man it lands on)


def grab_step(name, length, comment, keys, hit, done, strike, struck, sfx=None):
    c = Clip(name, length, comment)
    for t, p in keys:
        c.key(t, p)
    if sfx:
        c.event(max(0.0, hit - 0.12), "PlaySFX", string=sfx)
    c.event(hit, "GrabHit").event(done, "GrabReaction")
    GRAB_STRIKE[name] = (strike, struck)
    return c


def held_hit(name, length, comment, rest, hit, peak, back=None):
    """The held man's side of a step: still in the hold until the blow lands at `hit`,
    then knocked into `peak`, and back to `rest` (or `back`) by the end."""
    c = Clip(name, length, comment).key(0, rest).key(hit, rest).key(hit + 0.06, peak).key(hit + 0.14, peak)
    c.key(length, back if back is not None else rest)
    return c


def grab_clips():
    held("GrabHold", 0.8, HOLD, "Holding a man by the collar, ready to strike.")
    CLIP["GrabHold"].keys.insert(1, (0.4, pose(HOLD, height=0.875, arms={"L": (-0.1, 1.4, 0.45), "R": (0.1, 1.42, 0.45)})))
    held("Held", 0.8, HELD, "Held by the collar: hunched, hands on the holder's arms.")
    held("GroundHold", 0.8, KNEEL_HOLD, "Astride a man on the floor, pinning his chest with the left hand.")
    # Every step strikes at 0.3 s or later: a grab on a guarding man plays the first
    # step for a quarter second only, and that swing must not land.
    pull = {"L": (-0.1, 1.22, 0.44), "R": (0.1, 1.24, 0.44)}
    knee_up = pose(HOLD, height=0.93, shift=0.08, Hips=(-14, 0, 0), Spine=(14, 0, 0), arms=pull,
                   legs={"L": (-0.12, 0, 0.08), "R": ((0.08, 0.6, 0.36), (0, 0.5, 1))}, feet={"L": 20, "R": None})
    grab_step("GrabKnee", 0.66, "Held knee: pull the head down, drive the right knee in (hit 0.3 s), back to the hold.",
              [(0, HOLD), (0.14, pose(HOLD, legs={"L": (-0.12, 0, 0.12), "R": (0.14, 0.1, -0.3)}, feet={"R": None})),
               (0.3, knee_up), (0.38, knee_up), (0.56, HOLD), (0.66, HOLD)], hit=0.3, done=0.58,
              strike=("LowerLegR", KNEE_PT), struck=BELLY_PT, sfx="Kick")
    back = pose(HOLD, look=False, Spine=(-12, 0, 0), Chest=(-6, 0, 0), Head=(-22, 0, 0))
    butt = pose(HOLD, look=False, Spine=(14, 0, 0), Chest=(6, 0, 0), Head=(20, 0, 0))
    grab_step("GrabHeadbutt", 0.66, "Held headbutt: rear back, crack the forehead in (hit 0.3 s).",
              [(0, HOLD), (0.16, back), (0.3, butt), (0.36, butt), (0.56, HOLD), (0.66, HOLD)], hit=0.3, done=0.58,
              strike=FOREHEAD_PT, struck=HEAD_PT, sfx="Whoosh")
    cock = pose(HOLD, Chest=(4, 14, 0), arms={"L": (-0.1, 1.42, 0.46), "R": ((0.26, 1.08, -0.02), (1, -0.5, -0.3))})
    dig = pose(HOLD, height=0.84, Spine=(14, -8, 0), Chest=(6, -16, 0),
               arms={"L": (-0.1, 1.4, 0.44), "R": ((0.03, 1.04, 0.56), (0.6, -1, -0.2))}, feet={"R": 25})
    grab_step("GrabBodyPunch", 0.66, "Held body punch: the left keeps the collar, the right digs into the stomach "
                                     "(hit 0.3 s).",
              [(0, HOLD), (0.15, cock), (0.3, dig), (0.37, dig), (0.56, HOLD), (0.66, HOLD)], hit=0.3, done=0.58,
              strike=("HandR", FIST), struck=BELLY_PT, sfx="Punch")
    wind = pose(HOLD, Chest=(4, 22, 0), arms={"L": (-0.1, 1.42, 0.46), "R": ((0.32, 1.42, 0.06), (1, 0, -0.5))})
    elbow = pose(HOLD, height=0.86, Spine=(8, -12, 0), Chest=(6, -34, 0),
                 arms={"L": (-0.1, 1.38, 0.42), "R": ((-0.16, 1.5, 0.22), (0.4, 0.1, 1))}, feet={"R": 30})
    grab_step("GrabElbow", 0.66, "Held elbow: the right elbow swung across the jaw of the held man (hit 0.3 s).",
              [(0, HOLD), (0.15, wind), (0.3, elbow), (0.37, elbow), (0.56, HOLD), (0.66, HOLD)], hit=0.3, done=0.58,
              strike=("LowerArmR", ELBOW_PT), struck=HEAD_PT, sfx="Punch")
    dip = pose(HOLD, height=0.78, Spine=(14, 8, 0), Chest=(8, 15, 0),
               arms={"L": (-0.1, 1.4, 0.46), "R": ((0.25, 1.0, 0.22), (0.3, -1, -0.5))})
    upper = pose(HOLD, height=0.92, Spine=(-4, -10, 0), Chest=(-4, -25, 0),
                 arms={"L": (-0.15, 1.35, 0.3), "R": ((0.02, 1.34, 0.38), (0, -1, 0.3))}, feet={"R": 35})
    grab_step("GrabUppercut", 0.8, "Held uppercut to finish: let go with the right and drive it up under the chin.",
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
        grab_step(name, 0.62, "Astride a man on the floor, punching down into his chest with the %s (hit 0.3 s)."
                  % ("right" if side == "R" else "left"),
                  [(0, KNEEL_HOLD), (0.15, up), (0.3, down), (0.36, down), (0.52, KNEEL_HOLD), (0.62, KNEEL_HOLD)],
                  hit=0.3, done=0.54, strike=("Hand" + side, FIST), struck=CHEST_PT, sfx="Punch")
        if side == "R":
            grab_step("GroundGrabPunchRise", 0.9, "The last punch down into the chest of the man on the floor "
                                                  "(hit 0.3 s), then up off him into guard.",
                      [(0, KNEEL_HOLD), (0.15, up), (0.3, down), (0.36, down), (0.62, CROUCH), (0.9, STANCE)],
                      hit=0.3, done=0.8, strike=("HandR", FIST), struck=CHEST_PT, sfx="Punch")
    raised = pose(KNEEL_HOLD, look=False, Spine=(20, 0, 0), Chest=(-6, 0, 0), Head=(-6, 0, 0),
                  arms={"L": ((-0.06, 1.36, 0.2), (-1, 0, 0)), "R": ((0.06, 1.36, 0.2), (1, 0, 0))})
    hammer = pose(KNEEL_HOLD, look=False, Spine=(52, 0, 0), Chest=(18, 0, 0),
                  arms={"L": (-0.04, 0.34, 0.72), "R": (0.04, 0.34, 0.72)})
    grab_step("GroundGrabHammer", 0.7, "Astride a man on the floor: both fists raised together and clubbed down on "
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
    grab_step("GroundGrabElbow", 0.9, "Rising off a man on the floor and dropping the point of the right elbow on "
                                      "his chest to finish (hit 0.36 s), then up into guard.",
              [(0, KNEEL_HOLD), (0.2, rise), (0.36, drop), (0.46, drop), (0.68, CROUCH), (0.9, STANCE)],
              hit=0.36, done=0.8, strike=("LowerArmR", ELBOW_PT), struck=CHEST_PT, sfx="Whoosh")
    # The held man's side of each step.
    fold = pose(HELD, look=False, height=0.8, Spine=(40, 0, 0), Chest=(16, 0, 0), Head=(8, 0, 0),
                arms={"L": (-0.05, 1.0, 0.3), "R": (0.05, 1.0, 0.3)})
    held_hit("HeldHitBody", 0.66, "Held and struck in the stomach: folding over the blow, then hanging in the hold "
                                  "again.", HELD, 0.3, fold)
    rock = pose(HELD, look=False, height=0.88, Spine=(-8, 0, 0), Chest=(-10, 0, 0), Head=(-28, 0, 0),
                arms={"L": (-0.3, 1.2, 0.2), "R": (0.3, 1.2, 0.2)})
    held_hit("HeldHitFace", 0.66, "Held and struck in the face: the head rocked back, sagging in the hold.", HELD, 0.3,
             rock)
    turned = pose(HELD, look=False, height=0.86, Spine=(6, -10, 0), Chest=(-4, -18, 0), Head=(-12, -34, 0),
                  arms={"L": (-0.34, 1.18, 0.2), "R": (0.26, 1.14, 0.22)})
    held_hit("HeldHitJaw", 0.66, "Held and elbowed across the jaw: the head wrenched round, then back in the hold.",
             HELD, 0.3, turned)
    launch = pose(STANCE, look=False, height=0.93, Hips=(0, 0, 0), Head=(-35, 0, 0), Spine=(-14, 0, 0), Chest=(-16, 0, 0),
                  arms={"L": ((-0.45, 1.55, 0.1), (-1, -0.4, 0)), "R": ((0.45, 1.6, 0.05), (1, -0.4, 0))},
                  legs={"L": (-0.14, 0, 0.1), "R": (0.14, 0, -0.25)}, feet={"L": 30, "R": 40})
    reel = pose(STANCE, look=False, height=0.8, Head=(12, 0, 0), Spine=(10, 0, 0),
                arms={"L": (-0.3, 1.2, 0.25), "R": (0.3, 1.2, 0.15)}, legs={"L": (-0.16, 0, 0.2), "R": (0.14, 0, -0.26)})
    c = Clip("HeldLaunch", 0.8, "Held and uppercut loose: lifted onto the toes, reeling back, guard up again.") \
        .key(0, HELD).key(0.3, HELD).key(0.38, launch).key(0.46, launch).key(0.64, reel).key(0.8, STANCE)
    c.root((0, 0), (0.32, 0), (0.62, -0.25))
    jolt = pose(LYING, look=False, height=0.18, Hips=(-82, 0, 0), Chest=(12, 0, 0), Head=(20, 10, 0),
                arms={"L": ((-0.26, 0.3, -0.14), (-1, 1, 0)), "R": ((0.26, 0.3, -0.18), (1, 1, 0))},
                legs={"L": ((-0.15, 0.0, 0.5), (0, 1, 0.2)), "R": ((0.15, 0.0, 0.56), (0, 1, 0.2))},
                feet={"L": None, "R": None})
    held_hit("PinnedHit", 0.62, "Pinned on the floor and struck: the body jerks up round the blow and drops back.",
             LYING, 0.3, jolt)
    held_hit("PinnedHitHammer", 0.7, "Pinned on the floor, both fists clubbed down: jerked up, flat again.",
             LYING, 0.34, jolt)
    held_hit("PinnedHitElbow", 0.9, "Pinned on the floor, an elbow dropped on the chest: jerked up, left lying.",
             LYING, 0.36, jolt)
    shoved = stance_with(height=0.86, Spine=(-12, 0, 0), Chest=(-8, 0, 0), Head=(-10, 0, 0), look=False,
                         arms={"L": ((-0.45, 1.4, 0.3), (-1, -0.3, 0)), "R": ((0.45, 1.42, 0.25), (1, -0.3, 0))})
    c = Clip("GrabShoved", 0.5, "The hold broken: shoved off, arms flung open, a step back into guard.") \
        .key(0, HOLD).key(0.12, shoved).key(0.5, STANCE)
    c.root((0, 0), (0.2, -0.15))
    shove = stance_with(height=0.86, Spine=(16, 0, 0), arms={"L": (-0.15, 1.4, 0.62), "R": (0.15, 1.42, 0.62)})
    c = Clip("GrabBreak", 0.5, "Breaking free of a hold: both hands shove the holder off, then back into guard.") \
        .key(0, HELD).key(0.12, shove).key(0.5, STANCE)
    c.root((0, 0), (0.25, -0.12))
    bucked = pose(KNEEL_HOLD, look=False, height=0.56, shift=0.0, Spine=(-6, 0, 0), Chest=(-8, 0, 0), Head=(-8, 0, 0),
                  arms={"L": ((-0.42, 1.1, 0.2), (-1, -0.3, 0)), "R": ((0.42, 1.12, 0.15), (1, -0.3, 0))},
                  **MOUNT_LEGS)
    c = Clip("GroundShoved", 0.7, "Bucked off a man on the floor: thrown back off him, up through a crouch into "
                                  "guard.").key(0, KNEEL_HOLD).key(0.14, bucked).key(0.46, CROUCH).key(0.7, STANCE)
    c.root((0, 0), (0.3, -0.2))
    heave = pose(LYING, look=False, height=0.18, Chest=(14, 0, 0), Head=(10, 10, 0),
                 arms={"L": ((-0.18, 0.6, -0.24), (-1, 0, 0)), "R": ((0.18, 0.6, -0.28), (1, 0, 0))},
                 feet={"L": None, "R": None})
    Clip("PinnedBreak", 0.7, "Bucking off the man astride him: both arms heave him away, flat on the back again.") \
        .key(0, LYING).key(0.14, heave).key(0.36, blend(LYING, heave, 0.4)).key(0.7, LYING)


# ---------------------------------------------------------------------------
# Moves: attack, reaction and grab sets
# ---------------------------------------------------------------------------

MOVE_SETS = {}  # resource path -> set, for the checks


def clip_ref(name, speed=1.0, mirror=False):
    if name not in CLIP:
        raise SystemExit("no clip " + name)
    return {"_animation": CLIP[name].path, "_animationSpeed": speed, "_mirrorAnimation": mirror}


# The side of the victim a blow lands on: a left-hand or left-foot blow of a man facing
# you arrives on your right, a right-hand one on your left.
def landing_side(clip, mirror=False):
    bone = STRIKE[clip][0]
    left_limb = bone.endswith("L")
    if STRIKE[clip][2]:  # behind: the man there faces the same way as the striker's back
        left_limb = not left_limb
    if mirror:
        left_limb = not left_limb
    return "Right" if left_limb else "Left"


def blow(clip, kind, height, reach, half_height=0.5, powered=False, down=False, speed=1.0, mirror=False):
    return {"Attack": clip_ref(clip, speed, mirror), "_attackType": kind,
            "_attackDirection": landing_side(clip, mirror), "_hitPosition": height,
            "_poweredAttack": powered, "_knockDown": down, "CollSize": [reach, half_height],
            "_customReactions": []}


FACE, BODY, LEGS, GROUND, JUMP = "FaceAttack", "BoddyAttack", "LegAttack", "GroundAttack", "JumpAttack"


def attack_set(path, combo, comment, attacks):
    s = {"comment": comment, "_comboStyle": combo, "_attacks": attacks}
    MOVE_SETS[MOVES + "/" + path] = s
    write(MOVES + "/" + path, s)
    return MOVES + "/" + path


def attack_sets():
    jab = blow("Jab", FACE, 1.6, 1.1, 0.45)
    cross = blow("Cross", FACE, 1.6, 1.15, 0.45)
    sets = {}
    sets["JabCross"] = attack_set("punches/JabCross", True, "Jab, cross, a powered left hook to end it.", [
        jab, cross, blow("HookL", FACE, 1.6, 1.0, 0.5, powered=True)])
    sets["HookUppercut"] = attack_set("punches/HookUppercut", True, "Right hook, left hook, an uppercut that floors him.", [
        blow("HookR", FACE, 1.6, 1.0, 0.5), blow("HookL", FACE, 1.6, 1.0, 0.5),
        blow("UppercutR", FACE, 1.65, 0.95, 0.55, down=True)])
    sets["BodyShots"] = attack_set("punches/BodyShots", True, "Jab upstairs, a hook downstairs, a powered elbow.", [
        jab, blow("BodyHook", BODY, 1.2, 0.95, 0.5), blow("ElbowR", FACE, 1.55, 0.9, 0.45, powered=True)])
    sets["FourPiece"] = attack_set("punches/FourPiece", True, "Double jab, cross, left uppercut knocking him down.", [
        jab, blow("JabDouble", FACE, 1.6, 1.1, 0.45), cross, blow("UppercutL", FACE, 1.65, 0.95, 0.55, down=True)])
    sets["Brawler"] = attack_set("punches/Brawler", False, "A street fighter's punches, thrown in no order.", [
        jab, cross, blow("HookR", FACE, 1.6, 1.0, 0.5), blow("BodyHook", BODY, 1.2, 0.95, 0.5)])
    sets["Haymakers"] = attack_set("punches/Haymakers", True, "A big man's two swings: a slow hook and an uppercut that floors.", [
        blow("HookR", FACE, 1.6, 1.05, 0.5, powered=True, speed=0.9),
        blow("UppercutR", FACE, 1.65, 1.0, 0.55, down=True, speed=0.85)])
    sets["FrontRound"] = attack_set("kicks/FrontRound", True, "Two push kicks and a roundhouse to the head that floors him.", [
        blow("FrontKickL", BODY, 1.1, 1.15, 0.5), blow("FrontKickR", BODY, 1.05, 1.15, 0.5),
        blow("RoundhouseR", FACE, 1.55, 1.05, 0.55, down=True)])
    sets["LowHigh"] = attack_set("kicks/LowHigh", True, "Two low kicks, then a powered roundhouse to the ribs.", [
        blow("LowKickR", LEGS, 0.6, 1.1, 0.55), blow("LowKickL", LEGS, 0.6, 1.1, 0.55),
        blow("RoundhouseL", BODY, 1.25, 1.2, 0.55, powered=True)])
    sets["KneeDrive"] = attack_set("kicks/KneeDrive", True, "Two knees to the body and a side kick that floors him.", [
        blow("KneeR", BODY, 1.1, 0.9, 0.5), blow("KneeR", BODY, 1.1, 0.9, 0.5),
        blow("SideKick", BODY, 1.15, 1.4, 0.5, down=True)])
    sets["Street"] = attack_set("kicks/Street", False, "Kicks thrown in no order.", [
        blow("LowKickR", LEGS, 0.6, 1.1, 0.55), blow("FrontKickR", BODY, 1.05, 1.15, 0.5), blow("KneeR", BODY, 1.1, 0.9, 0.5)])
    sets["BackPunch"] = attack_set("rear/BackPunch", False, "Blows to the man behind: a rear elbow or a spinning back fist.", [
        blow("BackElbow", FACE, 1.5, 0.9, 0.5), blow("BackFist", FACE, 1.6, 1.0, 0.45)])
    sets["BackKick"] = attack_set("rear/BackKick", False, "Kicks to the man behind: a back kick or a spinning heel.", [
        blow("BackKick", BODY, 1.1, 1.25, 0.5, powered=True), blow("SpinHeel", FACE, 1.55, 1.1, 0.5, down=True)])
    sets["JumpPunch"] = attack_set("air/JumpPunch", False, "Punches from the air, either hand.", [
        blow("JumpPunch", JUMP, 1.6, 1.1, 0.6), blow("JumpPunch", JUMP, 1.6, 1.1, 0.6, mirror=True)])
    sets["JumpKick"] = attack_set("air/JumpKick", False, "Flying kicks, either leg.", [
        blow("JumpKick", JUMP, 1.4, 1.2, 0.6), blow("JumpKick", JUMP, 1.4, 1.2, 0.6, mirror=True)])
    sets["GroundPunch"] = attack_set("ground/GroundPunch", False, "Punches on a man lying in front.", [
        blow("GroundPunch", GROUND, 0.3, 1.1, 0.6), blow("GroundHammer", GROUND, 0.3, 1.05, 0.6, powered=True)])
    sets["GroundKick"] = attack_set("ground/GroundKick", False, "Kicks on a man lying in front.", [
        blow("Stomp", GROUND, 0.3, 1.0, 0.6, powered=True), blow("GroundKick", GROUND, 0.35, 1.1, 0.6)])
    return sets


REACTION_LISTS = ["_leftFaceWeak", "_rightFaceWeak", "_leftFaceHeavy", "_rightFaceHeavy",
                  "_leftBodyWeak", "_rightBodyWeak", "_leftBodyHeavy", "_rightBodyHeavy",
                  "_leftLegWeak", "_rightLegWeak", "_leftLegHeavy", "_rightLegHeavy",
                  "_ground", "_leftFaceEskiv", "_rightFaceEskiv", "_diesGround", "_diesStandingUp", "_diesStand"]


def reaction_set(path, comment, weak=1.0, heavy=1.0, dodge=1.0, stiff=False):
    face = ["HitFaceStiff"] if stiff else ["HitFaceWeak"]
    body = ["HitBodyStiff"] if stiff else ["HitBodyWeak"]
    lists = {}
    for side, s in (("left", "L"), ("right", "R")):
        lists["_%sFaceWeak" % side] = [clip_ref(c + s, weak) for c in face] + [clip_ref("HitFaceSnap", weak)]
        lists["_%sFaceHeavy" % side] = [clip_ref("HitFaceHeavy" + s, heavy)]
        lists["_%sBodyWeak" % side] = [clip_ref(c + s, weak) for c in body]
        lists["_%sBodyHeavy" % side] = [clip_ref("HitBodyHeavy" + s, heavy)]
        lists["_%sLegWeak" % side] = [clip_ref("HitLegWeak" + s, weak)]
        lists["_%sLegHeavy" % side] = [clip_ref("HitLegHeavy" + s, heavy)]
        lists["_%sFaceEskiv" % side] = [clip_ref("Dodge" + side.capitalize(), dodge)]
    lists["_ground"] = [clip_ref("HitGround", heavy)]
    lists["_diesGround"] = [clip_ref("DieGround")]
    lists["_diesStandingUp"] = [clip_ref("DieStandingUp")]
    lists["_diesStand"] = [clip_ref("DieStand")]
    s = {"comment": comment}
    s.update({k: lists[k] for k in REACTION_LISTS})
    MOVE_SETS[MOVES + "/" + path] = s
    write(MOVES + "/" + path, s)
    return MOVES + "/" + path


def reaction_sets():
    return {
        "Male": reaction_set("reactions/Male", "How a man of ordinary build takes blows, dodges and dies."),
        "Female": reaction_set("reactions/Female", "A lighter build: the same reactions, quicker; quicker dodges too.",
                               weak=1.12, heavy=1.05, dodge=1.2),
        "Heavy": reaction_set("reactions/Heavy", "A big man: light blows barely rock him; his dodges are slower.",
                              weak=1.0, heavy=1.0, dodge=0.9, stiff=True),
    }


def grab_anim(attack, reaction, hit_at, attack_idle=None, reaction_idle=None, speed=1.0):
    g = {"Attack": CLIP[attack].path}
    if attack_idle:
        g["AttackIdle"] = CLIP[attack_idle].path
    g["Reaction"] = CLIP[reaction].path
    if reaction_idle:
        g["ReactionIdle"] = CLIP[reaction_idle].path
    g["_animSpeed"] = speed
    g["_hitPosition"] = hit_at
    return g


def grab_set(path, comment, position, release, steps, escape):
    s = {"comment": comment, "_grapPosition": position, "_releaseTime": release, "_grabbCombos": steps,
         "_escape": escape, "_comboInd": 0}
    MOVE_SETS[MOVES + "/" + path] = s
    write(MOVES + "/" + path, s)
    return MOVES + "/" + path


def grab_sets():
    knee = grab_anim("GrabKnee", "HeldHitBody", 1.05, "GrabHold", "Held")
    punch = grab_anim("GrabBodyPunch", "HeldHitBody", 1.05, "GrabHold", "Held")
    butt = grab_anim("GrabHeadbutt", "HeldHitFace", 1.5, "GrabHold", "Held")
    elbow = grab_anim("GrabElbow", "HeldHitJaw", 1.5, "GrabHold", "Held")
    finish = grab_anim("GrabUppercut", "HeldLaunch", 1.5)
    escape = grab_anim("GrabShoved", "GrabBreak", 1.2)
    at = GRAB_STANDING_AT
    standing = [
        grab_set("grabs/Clinch", "Held by the collar: two knees, a headbutt, an uppercut to send him off.",
                 at, 0.9, [knee, knee, butt, finish], escape),
        grab_set("grabs/Headbutts", "Held by the collar: two headbutts and an uppercut.",
                 at, 0.8, [butt, butt, finish], escape),
        grab_set("grabs/BodyBlows", "Held by the collar: two punches to the stomach, an elbow across the jaw, "
                                    "an uppercut.",
                 at, 0.9, [punch, punch, elbow, finish], escape),
    ]
    pin_r = grab_anim("GroundGrabPunchR", "PinnedHit", 0.3, "GroundHold", "Lying")
    pin_l = grab_anim("GroundGrabPunchL", "PinnedHit", 0.3, "GroundHold", "Lying")
    last = grab_anim("GroundGrabPunchRise", "PinnedHit", 0.3)
    hammer = grab_anim("GroundGrabHammer", "PinnedHitHammer", 0.3, "GroundHold", "Lying")
    drop = grab_anim("GroundGrabElbow", "PinnedHitElbow", 0.3)
    bucked = grab_anim("GroundShoved", "PinnedBreak", 0.3)
    at = GRAB_GROUND_AT
    ground = [
        grab_set("grabs/GroundPound", "Astride a man on the floor, punching down into his chest, right, left, right.",
                 at, 0.9, [pin_r, pin_l, last], bucked),
        grab_set("grabs/GroundElbow", "Astride a man on the floor: two double-fisted hammers and an elbow dropped "
                                      "on his chest.",
                 at, 1.0, [hammer, hammer, drop], bucked),
    ]
    return standing, ground


# ---------------------------------------------------------------------------
# The fighter's animation controller
# ---------------------------------------------------------------------------

FADE = 0.08


def when(parameter, mode=None, value=None):
    c = {"parameter": parameter}
    if mode:
        c["mode"] = mode
    if value is not None:
        c["value"] = value
    return c


ALIVE = when("Death", "ifNot")


def go(to, *conditions, exit=None, fade=FADE, reenter=None):
    t = {"to": to}
    if conditions:
        t["conditions"] = list(conditions)
    if exit is not None:
        t["exitTime"] = exit
    if fade:
        t["fade"] = fade
    if reenter is not None:
        t["canReenter"] = reenter
    return t


def cb(kind, **fields):
    c = {"type": kind}
    c.update(fields)
    return c


def slot_state(name, slot, clip, speed, mirror, transitions, callbacks=None):
    s = {"name": name, "slot": slot, "clip": CLIP[clip].path, "speedParameter": speed, "mirrorParameter": mirror,
         "transitions": transitions}
    if callbacks:
        s["callbacks"] = callbacks
    return s


def clip_state(name, clip, transitions, callbacks=None, **extra):
    s = {"name": name, "clip": CLIP[clip].path}
    s.update(extra)
    s["transitions"] = transitions
    if callbacks:
        s["callbacks"] = callbacks
    return s


PARAMETERS = (
    [{"name": n, "type": "trigger"} for n in ("Attack", "Reaction", "Die", "Lift", "KnockDown", "PickUp", "PowerUp", "Throw")]
    + [{"name": n, "type": "bool"} for n in ("Jump", "JumpAttacking")]
    # Standing on the ground until told otherwise: nothing reports the first contact.
    + [{"name": "Col2Ground", "type": "bool", "default": True}]
    + [{"name": n, "type": "bool"} for n in ("KnockingDown", "StandUp", "Death", "Defence", "Grab", "PowerUpMirror",
                                             "IdleMirror", "WalkMirror", "AttackMirror", "ReactionMirror", "DieMirror",
                                             "LiftMirror")]
    + [{"name": n, "type": "float"} for n in ("Speed", "GroundDist")]
    + [{"name": n, "type": "float", "default": 1} for n in ("IdleSpeed", "WalkSpeed", "AttackSpeed", "ReactionSpeed",
                                                           "DieSpeed", "LiftSpeed")]
    + [{"name": "PickHand", "type": "float"}]
)

CARRY_MASK = ["UpperArmL", "UpperArmR", "LowerArmL", "LowerArmR", "HandL", "HandR"]


def controller():
    lying_down = (when("KnockingDown"), when("StandUp", "ifNot"))
    states = [
        {"name": "Locomotion",
         "blend": {"parameter": "Speed", "entries": [
             # Enemies back off with Speed -1.
             {"threshold": -1, "clip": CLIP["BackStep"].path, "speedParameter": "WalkSpeed", "mirrorParameter": "WalkMirror"},
             {"threshold": 0, "slot": "Idle", "clip": CLIP["Idle"].path, "speedParameter": "IdleSpeed",
              "mirrorParameter": "IdleMirror"},
             {"threshold": 1, "slot": "Walk", "clip": CLIP["Walk"].path, "speedParameter": "WalkSpeed",
              "mirrorParameter": "WalkMirror"}]},
         "transitions": [
             go("Jump", when("Jump")),
             go("Defence", when("Defence")),
             go("GrabIdle", when("Grab")),
             # Power-up is asked for only when idle, so it waits here rather than cutting into a hit.
             go("PowerUp", when("PowerUp")),
             # Walked off a ledge.
             go("Air", when("Col2Ground", "ifNot"), when("GroundDist", "greater", 1.0), fade=0.12)],
         "callbacks": [cb("StateMachineScr")]},
        clip_state("Jump", "JumpTakeOff", [go("Air", exit=1, fade=0.05)], [cb("JumpState")]),
        # Out of JUMP into AIR: an air attack's clip ending here ends its hit checks too.
        clip_state("Air", "Air", [go("Land", when("Col2Ground"), fade=0.05)], [cb("ChangeState", _animStates="AIR")]),
        # ToIDLE does nothing in JUMP, so landing sets IDLE itself.
        # Landing is an action of its own (no walking while the knees soak it up); its end hands
        # back through Locomotion's return to idle, which also wakes an enemy's brain again.
        # Setting IDLE here would skip that return, and an enemy would stand frozen after a jump.
        clip_state("Land", "Land", [go("Locomotion", exit=1)], [cb("ChangeState", _animStates="ATTACK")]),
        slot_state("Attack", "Attack", "Jab", "AttackSpeed", "AttackMirror", [
            go("GrabIdle", when("Grab"), exit=1),
            go("Air", when("GroundDist", "greater", 0.6), when("Col2Ground", "ifNot"), exit=1, fade=0.12),
            go("Locomotion", exit=1)],
            # Dodges and grab strikes play here too: the hold keeps its own states.
            [cb("ChangeState", _animStates="ATTACK", _checkGrabCondition=True)]),
        # Air attacks: the code has set JUMPATTACK and strikes every frame until the state changes.
        slot_state("JumpAttack", "Attack", "JumpPunch", "AttackSpeed", "AttackMirror", [
            go("Land", when("Col2Ground"), fade=0.05),
            go("Air", exit=1, fade=0.1)]),
        slot_state("Reaction", "Reaction", "HitFaceWeakL", "ReactionSpeed", "ReactionMirror", [
            go("GrabIdle", when("Grab"), exit=1),
            go("Locomotion", exit=1)]),
        # A man on the floor struck again (or held there) stays down, or gets up if his time has come.
        slot_state("GroundReaction", "Reaction", "HitGround", "ReactionSpeed", "ReactionMirror", [
            go("GrabIdle", when("Grab"), exit=1),
            go("StandUp", when("StandUp"), exit=1, fade=0.1),
            go("Lying", exit=1, fade=0.1)]),
        # Flying: the body has to leave the floor before a touch of it counts as the landing.
        clip_state("KnockedFly", "KnockFly", [go("Lying", when("Col2Ground"), exit=0.3, fade=0.1)]),
        clip_state("Lying", "Lying", [go("StandUp", when("StandUp"), fade=0.1)], [cb("KnockDownState")]),
        clip_state("StandUp", "StandUp", [go("Locomotion", exit=1)]),
        # No way out while dead; a revival clears Death and he gets up.
        slot_state("Die", "Die", "DieStand", "DieSpeed", "DieMirror", [go("StandUp", ALIVE, fade=0.15)]),
        clip_state("Defence", "Guard", [go("Locomotion", when("Defence", "ifNot"))]),
        {"name": "PickUp",
         "blend": {"parameter": "PickHand", "entries": [
             {"threshold": -1, "clip": CLIP["PickUpL"].path},
             {"threshold": 0, "clip": CLIP["PickUpBoth"].path},
             {"threshold": 1, "clip": CLIP["PickUpR"].path}]},
         "transitions": [go("Locomotion", exit=1)]},
        clip_state("PowerUp", "PowerUp", [go("Locomotion", exit=1, fade=0.12)], [cb("PoweringUpScr")],
                   mirrorParameter="PowerUpMirror"),
        slot_state("Lift", "Lift", "Lift", "LiftSpeed", "LiftMirror", [go("Locomotion", exit=1)]),
        {"name": "GrabIdle", "slot": "GrabIdle", "clip": CLIP["GrabHold"].path,
         "transitions": [
             go("Lying", when("Grab", "ifNot"), *lying_down, fade=0.1),
             go("Locomotion", when("Grab", "ifNot"))]},
    ]
    any_state = [
        go("Die", when("Die"), fade=0.1),
        go("KnockedFly", when("KnockDown"), ALIVE, fade=0.06),
        go("GroundReaction", when("Reaction"), *lying_down, ALIVE, fade=0.05, reenter=True),
        go("Reaction", when("Reaction"), ALIVE, fade=0.05, reenter=True),
        go("JumpAttack", when("Attack"), when("JumpAttacking"), ALIVE, fade=0.05, reenter=True),
        go("Attack", when("Attack"), ALIVE, fade=0.05, reenter=True),
        go("Lift", when("Lift"), ALIVE),
        go("PickUp", when("PickUp"), ALIVE),
    ]
    c = {"comment": "The fighter's controller. Every action hands back through Locomotion, whose StateMachineScr "
                    "calls ToIDLE; the carrying layer (1) holds the arms over the head while its weight is 1.",
         "parameters": PARAMETERS,
         "layers": [
             {"name": "Base", "defaultState": "Locomotion", "states": states, "anyState": any_state},
             {"name": "Carry", "weight": 0, "mask": CARRY_MASK,
              "states": [{"name": "LiftLayer", "slot": "LiftLayer", "clip": CLIP["Carry"].path}]}]}
    write(CONTROLLER, c)
    return c


# ---------------------------------------------------------------------------
# Materials, the figure and its looks
# ---------------------------------------------------------------------------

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


def materials():
    for name, rgb in MATERIALS.items():
        write(material_path(name), {"baseColor": rgb + [1]})


# Where each part of the figure sits, from the figure's root.
PART_PATH = {}


def _paths():
    for bone, parent, _ in SKELETON:
        PART_PATH[bone] = bone if parent is None else PART_PATH[parent] + "/" + bone
    PART_PATH["Hair"] = PART_PATH["Head"] + "/Hair"
    PART_PATH["Belt"] = PART_PATH["Hips"] + "/Belt"
    PART_PATH["LeftHandWeaponHolder"] = PART_PATH["HandL"] + "/LeftHandWeaponHolder"
    PART_PATH["RightHandWeaponHolder"] = PART_PATH["HandR"] + "/RightHandWeaponHolder"


_paths()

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


def figure():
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
    write("materials/effects/ShowcaseGlow", {"baseColor": [1, 0.55, 0.1, 0.45], "emissive": [1, 0.45, 0.05],
                                             "transparent": True, "unlit": True, "softness": 1})
    write("materials/effects/ShowcaseCore", {"baseColor": [1, 0.85, 0.5, 0.35], "emissive": [1, 0.75, 0.4],
                                             "transparent": True, "unlit": True, "softness": 1})
    write("Models/Figure", {
        "comment": "The fighters' articulated figure: the animator and the clip-event bridge on the model object, "
                   "one shape per bone in its rest pose (faces +z, +x is its right), then the menu's showcase glow "
                   "(off). The looks re-dress it.",
        "name": "Figure",
        "components": [{"type": "Animator", "controller": CONTROLLER}, {"type": "AnimationEvents"}],
        "children": [root, showcase]})


def look_template(name, comment, scale, parts):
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
    write("Models/" + name, node)
    return "Models/" + name


LOOKS = {}


def looks():
    LOOKS["Rico"] = look_template("Rico", "Rico: a street brawler, blue jacket over a white tee, jeans, white sneakers.", 1.0, {
        "Chest": ([0.43, 0.32, 0.25], None, "JacketBlue"),
        "Spine": (None, None, "TeeWhite"),
        "UpperArm": ([0.135, 0.32, 0.135], None, "JacketBlue"),
        "LowerArm": (None, None, "SkinTan"),   # sleeves pushed up
        "Hand": (None, None, "SkinTan"),
        "Head": (None, None, "SkinTan"),
        "Hair": ([0.225, 0.08, 0.23], [0, 0, 0], "HairBrown"),
        "Hips": (None, None, "Denim"), "UpperLeg": (None, None, "Denim"), "LowerLeg": (None, None, "Denim"),
        "Foot": ([0.12, 0.09, 0.26], None, "SneakerWhite"),
    })
    LOOKS["Thug"] = look_template("Thug", "A thug: stocky and thick-armed, red vest on bare arms, khaki trousers, "
                                          "a dark beanie.", 1.04, {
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
    })
    LOOKS["Punk"] = look_template("Punk", "A punk: slim and quick, green crop top, black leather trousers and boots, "
                                          "a pink crest of hair.", 0.95, {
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
    })
    LOOKS["Silhouette"] = look_template("Silhouette", "The fighter still to come: a dark shape in the character "
                                                      "menu's last slot.", 1.0,
                                        {kind: (None, None, "Silhouette") for kind in
                                         ("Chest", "Spine", "Hips", "Belt", "Head", "Hair", "UpperArm", "LowerArm",
                                          "Hand", "UpperLeg", "LowerLeg", "Foot")})
    LOOKS["Boss1"] = look_template("Boss1", "The first boss: a huge man in a dark suit over a white shirt, grey hair "
                                            "slicked back.", 1.14, {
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
    })


# ---------------------------------------------------------------------------
# Fighters
# ---------------------------------------------------------------------------

def anim(name, speed=1.0):
    return clip_ref(name, speed)


def fighter(path, name, layer, look, collider, control, body, comment):
    radius, height = collider
    c = {"type": "CharacterControl"}
    c.update(body)
    c["LeftHandWeaponHolder"] = "Model/" + PART_PATH["LeftHandWeaponHolder"]
    c["RightHandWeaponHolder"] = "Model/" + PART_PATH["RightHandWeaponHolder"]
    t = {"comment": comment, "name": name, "layer": layer,
         "components": [
             {"type": "Rigidbody", "mass": body_mass(4), "drag": 1, "freezeRotation": True},
             {"type": "CapsuleCollider", "radius": radius, "height": height, "center": [0, height / 2, 0], "direction": 1},
             c, control,
             {"type": "Flicker", "GFX": ["Model"]}],
         "children": [{"template": look, "name": "Model"}]}
    write(path, t)


GRABS = {}  # "standing" / "ground" -> the grab sets every fighter draws from


def fighting_data(punches, kicks, reactions, idle="Idle", walk_speed=1.0, stand_up=1.5):
    return {
        "_idle": anim(idle), "_walk": anim("Walk", walk_speed), "_standUpTime": stand_up,
        "_punches": punches, "_kicks": kicks,
        "_punchBacks": MOVES + "/rear/BackPunch", "_kickBacks": MOVES + "/rear/BackKick",
        "_jumpPunches": MOVES + "/air/JumpPunch", "_jumpKicks": MOVES + "/air/JumpKick",
        "_groundPunches": MOVES + "/ground/GroundPunch", "_groundKicks": MOVES + "/ground/GroundKick",
        "_reactions": reactions, "_grabEmpty": anim("GrabWhiff"),
        "_standingGrabs": GRABS["standing"],
        "_groundGrabs": GRABS["ground"],
    }


def fighters(sets, reactions):
    p = lambda *names: [sets[n] for n in names]
    rico = {"_cinsiyet": "Male", "_speed": 2.5}
    rico.update(fighting_data(p("JabCross", "HookUppercut", "BodyShots", "FourPiece"),
                              p("FrontRound", "LowHigh", "KneeDrive"), reactions["Male"]))
    fighter("Fighters/Rico", "Rico", "Player", LOOKS["Rico"], (0.3, 1.8),
            {"type": "PlayerControl", "_name": "Rico", "_id": 0, "_unlocked": True, "_price": 0,
             "_health": 25, "_punchPower": 5, "_kickPower": 5, "_weaponTecnique": 1, "_eskivFreq": 30},
            rico, "Rico, the player's street brawler: every punch and kick combo, base statistics.")
    thug = {"_cinsiyet": "Male", "_speed": 2.4}
    thug.update(fighting_data(p("JabCross", "HookUppercut", "Brawler"), p("Street", "LowHigh"),
                              reactions["Male"], walk_speed=0.96))
    fighter("Enemies/Thug", "Thug", "Enemy", LOOKS["Thug"], (0.33, 1.85),
            {"type": "EnemyControl", "_combatRate": [1.2, 2.8], "_attackFreq": 50, "_grabFreq": 15,
             "_defenceFreq": 10, "_eskivFreq": 8, "_avoidGrabFreq": 10, "_jumpAttackFreq": 0,
             "_canPickWeapon": True, "_canLift": True},
            thug, "The common street thug: stocky, plain combos, grabs and lifts, picks up what he finds.")
    punk = {"_cinsiyet": "Female", "_speed": 2.8}
    punk.update(fighting_data(p("JabCross", "BodyShots"), p("FrontRound", "LowHigh", "KneeDrive"),
                              reactions["Female"], idle="IdleBounce", walk_speed=1.12))
    fighter("Enemies/Punk", "Punk", "Enemy", LOOKS["Punk"], (0.28, 1.72),
            {"type": "EnemyControl", "_combatRate": [0.8, 2.2], "_attackFreq": 55, "_grabFreq": 5,
             "_defenceFreq": 15, "_eskivFreq": 30, "_avoidGrabFreq": 30, "_jumpAttackFreq": 10,
             "_canPickWeapon": True, "_canLift": False, "_canAttackWhilePlayerInAir": True},
            punk, "The punk: slim, quick on her feet, a kicker who jumps in and slips blows and holds alike; "
                  "she seldom grabs and never lifts.")
    boss = {"_cinsiyet": "Male", "_speed": 2.0}
    boss.update(fighting_data(p("Haymakers", "HookUppercut", "BodyShots"), p("KneeDrive", "FrontRound"),
                              reactions["Heavy"], idle="IdleBrute", walk_speed=0.8, stand_up=1.0))
    fighter("Enemies/Boss1", "Boss1", "Enemy", LOOKS["Boss1"], (0.38, 2.05),
            {"type": "EnemyControl", "_boss": True, "_name": "Big Sal", "_combatRate": [0.5, 1.5],
             "_attackFreq": 70, "_grabFreq": 20, "_defenceFreq": 30, "_eskivFreq": 12, "_avoidGrabFreq": 35,
             "_jumpAttackFreq": 0, "_canLift": True, "_canAttackWhilePlayerInAir": True},
            boss, "The first boss: huge and slow, heavy swings, gets up fast, attacks and grabs often and is "
                  "hard to hold.")


# ---------------------------------------------------------------------------
# Effects and the orange
# ---------------------------------------------------------------------------

def burst(**kw):
    b = {"type": "ParticleBurst"}
    b.update(kw)
    return b


def effects():
    write("materials/effects/Shadow", {"baseColor": [0, 0, 0, 0.72], "transparent": True, "unlit": True, "softness": 1})
    write("materials/effects/PowerGlow", {"baseColor": [1, 0.55, 0.1, 0.5], "emissive": [1, 0.45, 0.05],
                                          "transparent": True, "unlit": True, "softness": 1})
    write("materials/effects/OrangePeel", {"baseColor": [1, 0.55, 0.05, 1]})
    write("materials/effects/Leaf", {"baseColor": [0.2, 0.6, 0.15, 1]})
    write("Shadow", {"comment": "A fighter's blob shadow: a soft dark disc laid on the ground, nothing to collide with.",
                     "name": "Shadow",
                     "components": [{"type": "MeshRenderer", "mesh": "Disc", "size": [1.1, 1, 0.9],
                                     "material": "materials/effects/Shadow"}]})
    write("HitEffect", {"comment": "The spark of a blow landing: a hot burst with a white flash at its heart.",
                        "name": "HitEffect",
                        "components": [
                            burst(count=22, speed=4.5, speedJitter=0.6, lifetime=0.25,
                                                                 lifetimeJitter=0.4, size=0.1, endSize=0.02,
                                                                 color=[1, 0.95, 0.6, 1], endColor=[1, 0.45, 0.05, 0],
                                                                 spread=180, drag=5, additive=True),
                            {"type": "DeactivateMe", "LifeTime": 0.4}],
                        "children": [{"name": "Flash", "components": [
                            burst(count=3, speed=0.3, lifetime=0.1, lifetimeJitter=0.2, size=0.45, endSize=0.15,
                                  color=[1, 1, 1, 1], endColor=[1, 0.85, 0.5, 0], additive=True)]}]})
    write("DefendEffect", {"comment": "A blow stopped by the guard: a cold blue-white flash and a ring of sparks.",
                           "name": "DefendEffect",
                           "components": [
                               burst(count=16, speed=2.6, speedJitter=0.3, lifetime=0.3, size=0.12, endSize=0.0,
                                     color=[0.8, 0.92, 1, 1], endColor=[0.3, 0.5, 1, 0], direction=[0, 0, 1],
                                     spread=100, drag=4, additive=True),
                               {"type": "DeactivateMe", "LifeTime": 0.4}],
                           "children": [{"name": "Flash", "components": [
                               burst(count=2, speed=0.2, lifetime=0.14, size=0.5, endSize=0.2,
                                     color=[0.85, 0.95, 1, 0.9], endColor=[0.4, 0.6, 1, 0], additive=True)]}]})
    write("DustEffectJump", {"comment": "Grey dust kicked up at take-off.", "name": "DustEffectJump",
                             "components": [
                                 burst(count=10, speed=1.2, speedJitter=0.5, lifetime=0.55, lifetimeJitter=0.3,
                                       size=0.18, endSize=0.4, color=[0.62, 0.6, 0.56, 0.7], endColor=[0.62, 0.6, 0.56, 0],
                                       spread=80, gravity=-0.4, drag=3),
                                 {"type": "DeactivateMe", "LifeTime": 0.7}]})
    write("DustEffectLand", {"comment": "A wider grey puff where a fighter lands or hits the floor.", "name": "DustEffectLand",
                             "components": [
                                 burst(count=16, speed=1.8, speedJitter=0.5, lifetime=0.7, lifetimeJitter=0.3,
                                       size=0.22, endSize=0.55, color=[0.6, 0.58, 0.55, 0.75], endColor=[0.6, 0.58, 0.55, 0],
                                       spread=88, gravity=-0.3, drag=3.5),
                                 {"type": "DeactivateMe", "LifeTime": 0.9}]})
    write("PowerUpEffect", {"comment": "The power-up glow on a fist, on for as long as the mode lasts. The fighter "
                                       "shrinks it to a twentieth of the hand holder's scale, so the orb is drawn at "
                                       "twenty times its size; particles are in world units and need no such care.",
                            "name": "PowerUpEffect",
                            "components": [
                                burst(count=6, speed=0.7, speedJitter=0.5, lifetime=0.35, size=0.1, endSize=0.0,
                                      color=[1, 0.65, 0.15, 1], endColor=[1, 0.2, 0, 0], spread=60, gravity=-1.5,
                                      additive=True, loopInterval=0.12)],
                            "children": [{"name": "Glow", "components": [
                                {"type": "MeshRenderer", "mesh": "Sphere", "size": [4, 4, 4],
                                 "material": "materials/effects/PowerGlow"}]}]})
    write("Orange", {"comment": "The orange pickup: the fruit is child 0, the sparkle shown on collection child 1. Heavy enough that its pop lifts it under a metre.",
                     "name": "Orange", "layer": "Item",
                     "components": [{"type": "Rigidbody", "mass": body_mass(2.0), "drag": 0.3},
                                    {"type": "SphereCollider", "radius": 0.15},
                                    {"type": "Orange", "_pickUpRange": 1.5}],
                     "children": [
                         {"name": "Fruit", "components": [{"type": "MeshRenderer", "mesh": "Sphere", "size": [0.3, 0.28, 0.3],
                                                           "material": "materials/effects/OrangePeel"}],
                          "children": [{"name": "Leaf", "position": [0.02, 0.15, 0], "rotation": [0, 30, 20],
                                        "components": [{"type": "MeshRenderer", "mesh": "Box", "size": [0.05, 0.015, 0.1],
                                                        "material": "materials/effects/Leaf"}]}]},
                         {"name": "Sparkle", "components": [
                             burst(count=14, speed=1.6, speedJitter=0.5, lifetime=0.5, size=0.09, endSize=0.0,
                                   color=[1, 0.9, 0.4, 1], endColor=[1, 0.55, 0.05, 0], spread=70, gravity=1.5,
                                   additive=True),
                             {"type": "DeactivateMe", "LifeTime": 0.6}]}]})


# ---------------------------------------------------------------------------

def make_all():
    for make in (idle_clips, walk_clips, air_clips, punch_clips, kick_clips, rear_clips, air_attack_clips,
                 ground_attack_clips, reaction_clips, action_clips, floor_clips, grab_clips):
        make()
    for c in CLIP.values():
        write(c.path, c.json())
    sets = attack_sets()
    reactions = reaction_sets()
    GRABS["standing"], GRABS["ground"] = grab_sets()
    controller()
    materials()
    figure()
    looks()
    fighters(sets, reactions)
    effects()


def reach_report():
    """Where each blow lands at its hit frame, next to the hit box of the sets that use it."""
    boxes = {}
    for path, s in MOVE_SETS.items():
        for a in s.get("_attacks", []):
            name = a["Attack"]["_animation"].rsplit("/", 1)[1]
            boxes.setdefault(name, set()).add((a["CollSize"][0], a["_hitPosition"]))
    for name, (bone, point, behind) in STRIKE.items():
        c = CLIP[name]
        t = c.times("Check4Hit")[0]
        x, y, z = c.pose_at(t).point(bone, point)
        z += c.root_at(t)
        print("%-13s %-10s hit %.2f s  reach %5.2f  height %.2f   box/effect %s" % (
            name, bone, t, -z if behind else z, y, sorted(boxes.get(name, []))))


if __name__ == "__main__":
    make_all()
    if "--reach" in sys.argv:
        reach_report()
    else:
        flush()
        print("wrote %d files under %s" % (len(WRITTEN), os.path.relpath(ASSETS)))
