"""One build of the fighters' content: everything made lands on a Build, so a build
starts from nothing and two builds in one process make the same files."""
from . import controller, effects, looks, moves, roster
from .clips import Clip, make_clips
from .output import Output


class Build(Output):
    """The files of a build and what the checks need to know about how they were made."""

    def __init__(self):
        super().__init__()
        self.clips = {}         # name -> Clip, in the order made
        self.strikes = {}       # attack clip -> (bone, point in the bone's space, behind the fighter?)
        self.grab_strikes = {}  # grab step clip -> ((bone, point) that strikes, (bone, point) of the held man hit)
        self.move_sets = {}     # resource path -> attack, reaction or grab set
        self.grabs = {}         # "standing" / "ground" -> the grab sets every fighter draws from
        self.looks = {}         # look name -> template path

    def clip(self, name, length, comment, loop=False):
        if name in self.clips:
            raise SystemExit("clip made twice: " + name)
        c = self.clips[name] = Clip(name, length, comment, loop)
        return c


def make_all():
    b = Build()
    make_clips(b)
    sets = moves.attack_sets(b)
    reactions = moves.reaction_sets(b)
    b.grabs = moves.grab_sets(b)
    controller.controller(b)
    looks.materials(b)
    looks.figure(b)
    b.looks = looks.looks(b)
    roster.fighters(b, sets, reactions, b.looks)
    effects.effects(b)
    return b


def reach_report(b):
    """Where each blow lands at its hit frame, next to the hit box of the sets that use it."""
    boxes = {}
    for path, s in b.move_sets.items():
        for a in s.get("_attacks", []):
            name = a["Attack"]["_animation"].rsplit("/", 1)[1]
            boxes.setdefault(name, set()).add((a["CollSize"][0], a["_hitPosition"]))
    for name, (bone, point, behind) in b.strikes.items():
        c = b.clips[name]
        t = c.times("Check4Hit")[0]
        x, y, z = c.pose_at(t).point(bone, point)
        z += c.root_at(t)
        print("%-13s %-10s hit %.2f s  reach %5.2f  height %.2f   box/effect %s" % (
            name, bone, t, -z if behind else z, y, sorted(boxes.get(name, []))))
