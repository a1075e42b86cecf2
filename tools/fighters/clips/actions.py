"""Everything else a fighter does: guard, pick up, lift and throw, fire, power up."""
from ..poses import STANCE, pose, side_of, stance_with
from .strikes import guard_arm


# ---- the other actions ----

HANDS_UNDER = (180.0, 0.0, 0.0)


def action_clips(b):
    b.clip("Guard", 0.8, "Guard: forearms up in front of the face, chin tucked, knees bent.", loop=True) \
        .key(0, stance_with(height=0.86, Spine=(10, 8, 0), Chest=(10, 6, 0), Head=(14, 0, 0),
                            arms={"L": ((-0.06, 1.62, 0.3), (-0.3, -1, 0)), "R": ((0.08, 1.6, 0.26), (0.3, -1, 0))},
                            legs={"L": (-0.15, 0, 0.26), "R": (0.15, 0, -0.24)})) \
        .key(0.4, stance_with(height=0.85, Spine=(11, 8, 0), Chest=(10, 6, 0), Head=(15, 0, 0),
                              arms={"L": ((-0.06, 1.61, 0.3), (-0.3, -1, 0)), "R": ((0.08, 1.59, 0.26), (0.3, -1, 0))},
                              legs={"L": (-0.15, 0, 0.26), "R": (0.15, 0, -0.24)}))
    b.clips["Guard"].key(0.8, b.clips["Guard"].keys[0][1])

    def pick(name, hands, comment):
        reach = {"R": (0.16, 0.14, 0.5), "L": (-0.16, 0.14, 0.52)}
        arms = {s: reach[s] for s in hands}
        for s in "LR":
            if s not in hands:
                arms[s] = (side_of(s, (-0.16, 0.78, 0.38)))
        low = pose(STANCE, height=0.6, Hips=(0, 5, 0), Spine=(34, 0, 0), Chest=(18, 0, 0), Head=(-18, 0, 0), look=False,
                   arms=arms, legs={"L": (-0.16, 0, 0.3), "R": ((0.16, 0.0, -0.2), (0, -0.3, 1))}, feet={"R": 30})
        c = b.clip(name, 0.6, comment).key(0, STANCE).key(0.22, low).key(0.32, low).key(0.6, STANCE)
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
    lift = b.clip("Lift", 0.9, "Lifting an object over the head: squat, take hold at 0.3 s, up and carrying at 0.75 s.") \
        .key(0, STANCE).key(0.3, squat).key(0.55, chest_up).key(0.75, carry).key(0.9, carry)
    lift.event(0.3, "Lifting").event(0.75, "Lifted")
    b.clip("Carry", 1.0, "Carrying an object over the head; the arms of this clip ride the carrying layer.", loop=True) \
        .key(0, carry).key(0.5, carry2).key(1.0, carry)
    wind = pose(carry, Spine=(-16, 0, 0), Chest=(-8, 0, 0),
                arms={"L": ((-0.2, 1.92, -0.22), (-1, 0, 0)), "R": ((0.2, 1.92, -0.22), (1, 0, 0))}, legs=square)
    throw = pose(STANCE, height=0.86, Hips=(0, 0, 0), Spine=(24, 0, 0), Chest=(10, 0, 0),
                 arms={"L": (-0.2, 1.45, 0.6), "R": (0.2, 1.45, 0.6)}, legs={"L": (-0.15, 0, 0.3), "R": (0.15, 0, -0.2)})
    for p in (wind, throw):
        p.rot["HandL"] = p.rot["HandR"] = HANDS_UNDER
    t = b.clip("LiftThrow", 0.6, "Throwing the carried object: lean back, heave forward, it leaves the hands at 0.28 s.") \
        .key(0, carry).key(0.14, wind).key(0.28, throw).key(0.36, throw).key(0.6, STANCE)
    t.event(0.28, "LiftThrowed")
    t.root((0, 0), (0.28, 0.1))
    throw_one = stance_with(height=0.87, Spine=(14, -12, 0), Chest=(8, -30, 0),
                            arms={"L": guard_arm("L"), "R": (0.05, 1.62, 0.7)}, feet={"R": 30})
    tw = b.clip("ThrowWeapon", 0.55, "Throwing a held weapon overhand with the right; it leaves the hand at 0.22 s.") \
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
    gun = b.clip("GunFire", 0.6, "Firing a pistol: the right arm straight out at shoulder height, the shot at 0.2 s, "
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
    pu = b.clip("PowerUp", 1.2, "Powering up: gathered low, then a roaring double flex that kicks up the dust at 0.5 s.") \
        .key(0, STANCE).key(0.3, gather).key(0.5, flex).key(0.7, flex2).key(0.9, flex).key(1.2, STANCE)
    pu.event(0.5, "ShowDustEffectLand")

    whiff_reach = stance_with(height=0.86, Hips=(0, 5, 0), Spine=(14, 0, 0), Chest=(6, 0, 0),
                              arms={"L": (-0.15, 1.38, 0.68), "R": (0.15, 1.38, 0.68)})
    whiff_close = stance_with(height=0.87, Hips=(0, 5, 0), Spine=(8, 0, 0),
                              arms={"L": (-0.06, 1.36, 0.5), "R": (0.06, 1.36, 0.5)})
    w = b.clip("GrabWhiff", 0.5, "A grab that catches nothing: both hands reach and close on air.") \
        .key(0, STANCE).key(0.14, whiff_reach).key(0.24, whiff_close).key(0.5, STANCE)
    w.root((0, 0), (0.14, 0.1))
    w.event(0.05, "PlaySFX", string="Whoosh").event(0.32, "AttackLock")
