"""A clip: key poses, root motion and events, written as the engine reads them.
A build makes each clip through Build.clip, which keeps them by name."""
from ..math3d import euler_of, q_euler, q_slerp
from ..output import CLIPS
from ..poses import Pose
from ..skeleton import BONES


class Clip:
    def __init__(self, name, length, comment, loop=False):
        self.name, self.length, self.comment, self.loop = name, float(length), comment, loop
        self.keys, self.roots, self.events = [], [], []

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


def mirrored_clip(b, src, name, comment):
    """The same clip for the other side: the engine's mirror, baked into a file of its own
    so that both sides keep the orthodox stance at their ends."""
    c = b.clip(name, src.length, comment, src.loop)
    for t, p in src.keys:
        c.key(t, p.mirrored())
    c.roots = list(src.roots)
    c.events = list(src.events)
    return c


def held(b, name, length, p, comment, loop=True):
    return b.clip(name, length, comment, loop).key(0, p).key(length, p)

