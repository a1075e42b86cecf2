"""Standing, walking and jumping."""
from ..poses import (AIR, AIR2, BOUNCE_DOWN, BOUNCE_UP, BRUTE, BRUTE_BREATH, STANCE, STANCE_BREATH, STANCE_LEGS, blend,
                     other, pose, side_of)


# ---- locomotion ----

def idle_clips(b):
    b.clip("Idle", 1.6, "Guard stance, a slow breath: fists up by the chin, left side leading.", loop=True) \
        .key(0, STANCE).key(0.8, STANCE_BREATH).key(1.6, STANCE)
    b.clip("IdleBounce", 0.5, "A light fighter's stance: bouncing on the balls of the feet.", loop=True) \
        .key(0, BOUNCE_UP).key(0.25, BOUNCE_DOWN).key(0.5, BOUNCE_UP)
    b.clip("IdleBrute", 2.4, "A big man's stance: square, hands low, the chest heaving slowly.", loop=True) \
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


def walk_clips(b):
    steps = walk_keys()
    walk = b.clip("Walk", 0.52, "A guarded walk forward; at WalkSpeed 1 the feet keep pace with 2.5 units a second.",
                  loop=True)
    for t, k in zip((0, 0.13, 0.26, 0.39, 0.52), steps + steps[:1]):
        walk.key(t, k)
    # Backing off is the walk played backwards with the weight on the heels.
    back = [pose(k, Spine=(0, 5, 0), Chest=(-2, k.r("Chest")[1], 0),
                 arms={"L": (-0.03, 1.52, 0.36), "R": (0.12, 1.5, 0.2)}) for k in steps]
    b.clip("BackStep", 0.52, "Backing away in guard: the walk cycle reversed, leaning back, hands high.",
           loop=True).key(0, back[0]).key(0.13, back[3]).key(0.26, back[2]).key(0.39, back[1]).key(0.52, back[0])


def air_clips(b):
    crouch = pose(STANCE, height=0.7, Spine=(20, 5, 0), Chest=(10, 5, 0),
                  arms={"L": ((-0.28, 1.0, -0.12), (-1, 0, 0.5)), "R": ((0.3, 1.0, -0.18), (1, 0, 0.5))},
                  legs=STANCE_LEGS)
    spring = pose(STANCE, height=0.97, Spine=(-4, 5, 0), Chest=(-2, 5, 0),
                  arms={"L": (-0.12, 1.78, 0.32), "R": (0.18, 1.76, 0.22)},
                  legs={"L": (-0.12, 0.05, 0.08), "R": (0.12, 0.05, -0.06)}, feet={"L": 45, "R": 45})
    b.clip("JumpTakeOff", 0.25, "Take-off: a quick crouch and a spring, arms thrown up.") \
        .key(0, STANCE).key(0.08, crouch).key(0.19, spring).key(0.25, spring)
    b.clip("Air", 0.6, "Airborne: knees tucked, guard held.", loop=True).key(0, AIR).key(0.3, AIR2).key(0.6, AIR)
    land = pose(STANCE, height=0.66, Spine=(26, 5, 0), Chest=(10, 5, 0),
                arms={"L": (-0.04, 1.12, 0.42), "R": (0.16, 1.08, 0.3)},
                legs={"L": (-0.15, 0, 0.22), "R": (0.15, 0, -0.16)})
    b.clip("Land", 0.3, "Landing: the knees soak it up, then back to guard.") \
        .key(0, AIR).key(0.05, land).key(0.14, blend(land, STANCE, 0.45)).key(0.3, STANCE) \
        .event(0.02, "ShowDustEffectLand")
