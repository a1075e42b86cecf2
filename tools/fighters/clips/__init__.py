"""Every clip of the fighter, made into a build and written as files."""
from . import actions, grabs, locomotion, reactions, strikes
from .clip import Clip

# The makers, in the order their clips are listed.
MAKERS = (locomotion.idle_clips, locomotion.walk_clips, locomotion.air_clips, strikes.punch_clips, strikes.kick_clips,
          strikes.rear_clips, strikes.air_attack_clips, strikes.ground_attack_clips, reactions.reaction_clips,
          actions.action_clips, reactions.floor_clips, grabs.grab_clips)


def make_clips(b):
    for make in MAKERS:
        make(b)
    for c in b.clips.values():
        b.write(c.path, c.json())


__all__ = ["Clip", "make_clips"]
