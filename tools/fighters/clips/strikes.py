"""The blows: punches, kicks, rear blows, air and ground attacks."""
from ..poses import AIR, GUARD_ARMS, STANCE, blend, other, pose, side_of, stance_with
from ..skeleton import FIST


# ---- attacks ----
# Every blow: a wind-up with its whoosh, the impact frame ("Check4Hit"), a short
# hold so the hit reads, the lock released about two thirds in ("AttackLock":
# the next press of a combo may come), and the way back to guard.

FIST_AT = ("Hand", FIST)
BALL = (0, -0.05, 0.13)   # ball of the foot
SOLE_PT = (0, -0.07, 0.04)
KNEE_PT = (0, 0.0, 0.07)
ELBOW_PT = (0, 0.0, 0.0)


def attack(b, name, length, comment, keys, hit, lock, sfx, strike, windup=None, root=(), behind=False):
    c = b.clip(name, length, comment)
    for t, p in keys:
        c.key(t, p)
    if root:
        c.root(*root)
    c.event(windup if windup is not None else max(0.0, hit - 0.1), "PlaySFX", string=sfx)
    c.event(hit, "Check4Hit")
    c.event(lock, "AttackLock")
    b.strikes[name] = (strike[0], strike[1], behind)
    return c


def guard_arm(side):
    return GUARD_ARMS[side]


def punch_clips(b):
    # Jab: the lead (left) hand snaps out and back.
    jab = stance_with(height=0.885, Spine=(6, 10, 0), Chest=(8, 24, 0),
                      arms={"L": (0.0, 1.5, 0.9), "R": (0.1, 1.47, 0.24)})
    attack(b, "Jab", 0.38, "Left jab: out at 0.12 s, the next press from 0.24 s.",
           [(0, STANCE), (0.05, stance_with(Chest=(4, 2, 0), arms={"L": (-0.03, 1.45, 0.36), "R": guard_arm("R")})),
            (0.12, jab), (0.17, jab), (0.38, STANCE)],
           hit=0.12, lock=0.24, sfx="Whoosh", windup=0.03, strike=("HandL", FIST),
           root=[(0, 0), (0.12, 0.08)])
    # A second, quicker jab that doubles up with the first.
    jab2 = stance_with(height=0.88, Spine=(8, 12, 0), Chest=(10, 26, 0),
                       arms={"L": (0.02, 1.52, 0.92), "R": (0.1, 1.47, 0.24)})
    attack(b, "JabDouble", 0.36, "Left jab, doubled: a half-retracted hand fired again, stepping in.",
           [(0, stance_with(arms={"L": (-0.02, 1.48, 0.55), "R": guard_arm("R")})), (0.1, jab2), (0.15, jab2),
            (0.36, STANCE)],
           hit=0.1, lock=0.23, sfx="Whoosh", windup=0.02, strike=("HandL", FIST), root=[(0, 0), (0.1, 0.1)])
    # Cross: the rear hand, hips and heel turning through.
    cross = stance_with(height=0.875, Hips=(0, -2, 0), Spine=(6, -14, 0), Chest=(10, -30, 0),
                        arms={"L": (-0.1, 1.5, 0.3), "R": (0.02, 1.52, 0.92)}, feet={"R": 30})
    attack(b, "Cross", 0.45, "Right cross: the rear hand straight down the middle, turning the hips.",
           [(0, STANCE), (0.06, stance_with(Chest=(4, 12, 0), arms={"L": guard_arm("L"), "R": (0.14, 1.43, 0.14)})),
            (0.16, cross), (0.22, cross), (0.45, STANCE)],
           hit=0.16, lock=0.29, sfx="Whoosh", windup=0.05, strike=("HandR", FIST), root=[(0, 0), (0.16, 0.12)])
    # Hooks: the elbow up and out, the fist arriving from the side.
    hook_l = stance_with(height=0.86, Hips=(0, 22, 0), Spine=(5, 12, 0), Chest=(8, 30, 0),
                         arms={"L": ((0.12, 1.52, 0.66), (-1, 0.35, -0.1)), "R": guard_arm("R")})
    attack(b, "HookL", 0.55, "Left hook: the lead hand swings in from the side at head height.",
           [(0, STANCE), (0.1, stance_with(Chest=(6, -12, 0), Spine=(4, -5, 0),
                                           arms={"L": ((-0.32, 1.4, 0.28), (-1, -0.3, -0.3)), "R": guard_arm("R")})),
            (0.22, hook_l), (0.28, hook_l), (0.55, STANCE)],
           hit=0.22, lock=0.36, sfx="Punch", windup=0.08, strike=("HandL", FIST), root=[(0, 0), (0.22, 0.1)])
    hook_r = stance_with(height=0.86, Hips=(0, -5, 0), Spine=(5, -14, 0), Chest=(8, -32, 0),
                         arms={"L": (-0.08, 1.5, 0.32), "R": ((-0.1, 1.52, 0.64), (1, 0.35, -0.1))}, feet={"R": 30})
    attack(b, "HookR", 0.6, "Right hook: the rear hand looping in, the whole body behind it.",
           [(0, STANCE), (0.1, stance_with(Chest=(6, 20, 0), arms={"L": guard_arm("L"), "R": ((0.34, 1.38, 0.08), (1, -0.3, -0.3))})),
            (0.24, hook_r), (0.3, hook_r), (0.6, STANCE)],
           hit=0.24, lock=0.39, sfx="Punch", windup=0.1, strike=("HandR", FIST), root=[(0, 0), (0.24, 0.12)])
    body_l = stance_with(height=0.79, Hips=(0, 20, 0), Spine=(16, 10, 0), Chest=(10, 25, 0),
                         arms={"L": ((0.1, 1.12, 0.62), (-1, -0.2, 0)), "R": guard_arm("R")})
    attack(b, "BodyHook", 0.5, "Left hook to the ribs: dipping low, the lead hand digging in.",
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
    attack(b, "UppercutR", 0.65, "Right uppercut: down into the knees, then up through the chin.",
           uppercut("R", 0.65, 0.28, 0.42, None), hit=0.28, lock=0.42, sfx="Punch", windup=0.14,
           strike=("HandR", FIST), root=[(0, 0), (0.14, 0.04), (0.28, 0.15)])
    attack(b, "UppercutL", 0.6, "Left uppercut from the lead side, shorter and sharper.",
           uppercut("L", 0.6, 0.26, 0.39, None), hit=0.26, lock=0.39, sfx="Punch", windup=0.13,
           strike=("HandL", FIST), root=[(0, 0), (0.13, 0.03), (0.26, 0.12)])
    # Elbow: short range, the point of the elbow across the jaw.
    elbow = stance_with(height=0.86, Hips=(0, 0, 0), Spine=(5, -15, 0), Chest=(8, -40, 0),
                        arms={"L": (-0.1, 1.5, 0.3), "R": ((-0.14, 1.5, 0.26), (0.4, 0.1, 1))}, feet={"R": 30})
    attack(b, "ElbowR", 0.55, "Right elbow: a short, brutal swing across the jaw.",
           [(0, STANCE), (0.1, stance_with(Chest=(5, 25, 0), arms={"L": guard_arm("L"), "R": ((0.28, 1.45, 0.1), (1, 0, -0.5))})),
            (0.2, elbow), (0.26, elbow), (0.55, STANCE)],
           hit=0.2, lock=0.35, sfx="Punch", windup=0.08, strike=("LowerArmR", ELBOW_PT), root=[(0, 0), (0.2, 0.2)])
    # Double hammer: a big man's club, both fists locked together over the head and
    # brought down on the other's head and collarbone.
    raised = stance_with(height=0.92, Hips=(0, 0, 0), Spine=(-8, 0, 0), Chest=(-10, 0, 0), Head=(-4, 0, 0),
                         arms={"L": ((-0.06, 1.92, 0.12), (-1, 0, 0)), "R": ((0.06, 1.92, 0.12), (1, 0, 0))})
    club = stance_with(height=0.84, Hips=(0, 0, 0), Spine=(20, 0, 0), Chest=(12, 0, 0), Head=(-10, 0, 0),
                       arms={"L": ((-0.05, 1.32, 0.66), (-1, 0, 0)), "R": ((0.05, 1.32, 0.66), (1, 0, 0))})
    attack(b, "DoubleHammer", 0.72, "Double hammer: both fists raised over the head and clubbed down together.",
           [(0, STANCE), (0.18, raised), (0.34, club), (0.41, club), (0.72, STANCE)],
           hit=0.34, lock=0.48, sfx="Punch", windup=0.2, strike=("HandR", FIST), root=[(0, 0), (0.18, 0.02), (0.34, 0.16)])


def kick_clips(b):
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
    attack(b, "FrontKickR", 0.55, "Right push kick: knee up, the sole driven into the belly, back to the knee.",
           front_kick("R", 0.55, 0.24, 0.36, 0.85), hit=0.24, lock=0.36, sfx="Kick", windup=0.1,
           strike=("FootR", SOLE_PT), root=[(0, 0), (0.24, 0.12)])
    attack(b, "FrontKickL", 0.5, "Left push kick off the lead leg, quick and straight.",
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
    attack(b, "RoundhouseR", 0.75, "Right roundhouse: the body turns and leans away, the shin whips round to the head.",
           roundhouse("R", 0.75, 0.34, 0.5, 60, 28, (0.05, 1.4, 0.88)), hit=0.34, lock=0.5, sfx="Kick",
           windup=0.18, strike=("FootR", BALL), root=[(0, 0), (0.34, 0.15)])
    attack(b, "RoundhouseL", 0.7, "Left roundhouse off the lead leg to the ribs.",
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
    attack(b, "LowKickR", 0.45, "Right low kick: the shin chopped into the thigh.",
           low_kick("R", 0.45, 0.18, 0.29), hit=0.18, lock=0.29, sfx="Kick", windup=0.07,
           strike=("FootR", BALL), root=[(0, 0), (0.18, 0.1)])
    attack(b, "LowKickL", 0.42, "Left low kick to the lead leg, in and out.",
           low_kick("L", 0.42, 0.17, 0.27), hit=0.17, lock=0.27, sfx="Kick", windup=0.06,
           strike=("FootL", BALL), root=[(0, 0), (0.17, 0.08)])
    # Knee: both hands pull the man's head down onto the rising knee.
    clinch = {"L": (-0.12, 1.5, 0.55), "R": (0.12, 1.5, 0.55)}
    pull = {"L": (-0.1, 1.3, 0.5), "R": (0.1, 1.3, 0.5)}
    knee = stance_with(height=0.93, Hips=(-14, 0, 0), Spine=(14, 0, 0), Chest=(6, 0, 0),
                       legs={"L": (-0.12, 0, 0.08), "R": ((0.1, 0.62, 0.16), (0, 0.5, 1))},
                       feet={"L": 20, "R": None}, arms=pull)
    attack(b, "KneeR", 0.45, "Right knee: hands grab and pull down, the knee drives up into the body.",
           [(0, STANCE), (0.06, stance_with(Hips=(0, 0, 0), arms=clinch)), (0.17, knee), (0.23, knee), (0.45, STANCE)],
           hit=0.17, lock=0.29, sfx="Kick", windup=0.05, strike=("LowerLegR", KNEE_PT), root=[(0, 0), (0.17, 0.14)])
    # Side kick: turned side-on, the heel driven straight out.
    chamber = stance_with(height=0.88, Hips=(0, -70, 10), Spine=(0, 0, -6),
                          legs={"L": (-0.05, 0, 0.02), "R": ((0.02, 0.62, 0.2), (-1, 0.6, 0.4))},
                          feet={"L": 10, "R": None}, arms=GUARD_ARMS)
    side = stance_with(height=0.9, Hips=(0, -85, 24), Spine=(0, 0, -12), Chest=(0, 10, -6),
                       legs={"L": (-0.02, 0, -0.02), "R": ((0.0, 1.0, 1.0), (-1, 1, 0))},
                       feet={"L": 10, "R": None}, arms={"L": (-0.2, 1.4, 0.2), "R": (0.25, 1.35, 0.0)})
    # Axe kick: the right leg swung up high and straight, the heel chopped down on the head.
    axe_up = stance_with(height=0.88, Spine=(-12, 5, 0), Chest=(-4, 5, 0),
                         legs={"L": (-0.13, 0, 0.04), "R": ((0.1, 1.55, 0.45), (0, 1, 0.3))},
                         feet={"R": None}, arms={"L": (-0.2, 1.42, 0.3), "R": (0.22, 1.4, 0.1)})
    axe_down = stance_with(height=0.88, Spine=(4, 5, 0), Chest=(6, 5, 0),
                           legs={"L": (-0.13, 0, 0.04), "R": ((0.08, 1.32, 0.76), (0, 1, 0.3))},
                           feet={"R": None}, arms={"L": (-0.15, 1.42, 0.35), "R": (0.2, 1.38, 0.12)})
    attack(b, "AxeKick", 0.7, "Axe kick: the right leg swung up high and straight, the heel chopped down on the head.",
           [(0, STANCE), (0.2, axe_up), (0.32, axe_down), (0.38, axe_down), (0.5, blend(axe_down, STANCE, 0.6)),
            (0.7, STANCE)],
           hit=0.32, lock=0.46, sfx="Kick", windup=0.16, strike=("FootR", SOLE_PT), root=[(0, 0), (0.32, 0.12)])
    attack(b, "SideKick", 0.65, "Right side kick: turned side-on, the heel stamped straight through.",
           [(0, STANCE), (0.16, chamber), (0.3, side), (0.37, side), (0.5, chamber), (0.65, STANCE)],
           hit=0.3, lock=0.42, sfx="Kick", windup=0.14, strike=("FootR", SOLE_PT), root=[(0, 0), (0.3, 0.2)])


def rear_clips(b):
    # Rear blows land behind the model: the fighter has already turned his facing to the
    # man behind him, and the lock release snaps the model round.
    back_elbow = stance_with(height=0.87, Spine=(-4, 22, 0), Chest=(-2, 38, 0), head_turn=150,
                             arms={"L": guard_arm("L"), "R": ((0.3, 1.36, -0.12), (0.2, 0, -1))}, feet={"L": 20})
    attack(b, "BackElbow", 0.5, "Rear elbow: the right elbow driven back into the man behind, a look over the shoulder.",
           [(0, STANCE), (0.06, stance_with(Chest=(4, -12, 0), arms={"L": guard_arm("L"), "R": (0.1, 1.45, 0.4)})),
            (0.18, back_elbow), (0.24, back_elbow), (0.5, STANCE)],
           hit=0.18, lock=0.32, sfx="Punch", windup=0.05, strike=("LowerArmR", ELBOW_PT), behind=True,
           root=[(0, 0), (0.18, -0.12)])
    back_fist = stance_with(height=0.88, Hips=(0, -20, 0), Spine=(0, -25, 0), Chest=(0, -40, 0), head_turn=-150,
                            arms={"L": ((-0.45, 1.52, -0.52), (-0.3, 1, 0)), "R": guard_arm("R")}, feet={"R": 20})
    attack(b, "BackFist", 0.55, "Spinning back fist: the lead arm whipped round behind at head height.",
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
    attack(b, "BackKick", 0.6, "Back kick: folded over, the right heel thrust straight back.",
           [(0, STANCE), (0.12, tuck), (0.26, donkey), (0.33, donkey), (0.45, tuck), (0.6, STANCE)],
           hit=0.26, lock=0.4, sfx="Kick", windup=0.1, strike=("FootR", (0, -0.07, -0.04)), behind=True,
           root=[(0, 0), (0.26, -0.12)])
    # A spinning hook kick for the rear set: the heel swept round behind.
    spin = stance_with(height=0.9, Hips=(0, 50, -24), Spine=(0, 20, 12), Chest=(0, 20, 0), head_turn=160,
                       legs={"L": (-0.1, 0, 0.12), "R": ((0.35, 1.25, -0.75), (1, 0.4, 0))}, feet={"L": 15, "R": None},
                       arms={"L": (-0.3, 1.35, 0.2), "R": (0.2, 1.4, 0.3)})
    attack(b, "SpinHeel", 0.7, "Spinning heel kick: turning away, the right heel swept round at the head behind.",
           [(0, STANCE), (0.16, stance_with(Hips=(0, 35, 0), legs={"L": (-0.12, 0, 0.14), "R": ((0.2, 0.45, -0.3), (1, 0.5, 0))},
                                            feet={"R": None}, arms=GUARD_ARMS)),
            (0.32, spin), (0.38, spin), (0.7, STANCE)],
           hit=0.32, lock=0.46, sfx="Kick", windup=0.14, strike=("FootR", (0, -0.07, -0.04)), behind=True,
           root=[(0, 0), (0.32, -0.1)])


def air_attack_clips(b):
    # Air attacks strike on every frame from 0.1 s until landing; the clip paints the blow.
    cock = pose(AIR, arms={"L": (-0.05, 1.5, 0.35), "R": ((0.28, 1.5, -0.12), (1, -0.5, -0.3))})
    punch = pose(AIR, Spine=(26, -10, 0), Chest=(10, -20, 0),
                 arms={"L": (-0.15, 1.4, 0.25), "R": (0.0, 0.92, 0.7)}, legs={"L": (-0.13, 0.5, 0.15), "R": (0.13, 0.4, -0.2)},
                 feet={"L": 20, "R": 30})
    attack(b, "JumpPunch", 0.5, "Diving punch from the air: the right fist hammered down at the head.",
           [(0, AIR), (0.05, cock), (0.14, punch), (0.3, punch), (0.5, AIR)],
           hit=0.14, lock=0.32, sfx="Punch", windup=0.03, strike=("HandR", FIST))
    chamber = pose(AIR, legs={"L": (-0.13, 0.55, 0.1), "R": ((0.12, 0.6, 0.25), (0, 1, 1))}, feet={"L": 20, "R": None})
    flying = pose(AIR, Spine=(-12, 0, 0), Chest=(-4, 5, 0),
                  arms={"L": (-0.3, 1.5, 0.1), "R": (0.32, 1.45, 0.05)},
                  legs={"L": (-0.13, 0.6, 0.05), "R": ((0.08, 0.4, 0.85), (0, 1, 0))}, feet={"L": 20, "R": None})
    attack(b, "JumpKick", 0.55, "Flying kick: the right leg shot out forward and down, the left tucked.",
           [(0, AIR), (0.08, chamber), (0.18, flying), (0.4, flying), (0.55, AIR)],
           hit=0.18, lock=0.35, sfx="Kick", windup=0.04, strike=("FootR", SOLE_PT))


def ground_attack_clips(b):
    # On a man lying in front: 0.5 to 1 ahead, near the floor.
    kneel = dict(legs={"L": (-0.15, 0, 0.42), "R": ((0.15, 0.03, -0.34), (0, -1, 0.6))}, feet={"R": None})
    raise_ = pose(STANCE, height=0.6, Hips=(0, 5, 0), Spine=(28, 0, 0), Chest=(8, 0, 0), head_turn=0,
                  arms={"L": (-0.15, 0.95, 0.45), "R": ((0.28, 1.32, 0.18), (1, -0.3, -0.3))}, **kneel)
    down = pose(STANCE, height=0.52, Hips=(0, 0, 0), Spine=(48, 0, 0), Chest=(16, 0, 0), Head=(-20, 0, 0), look=False,
                arms={"L": (-0.2, 0.7, 0.45), "R": (0.04, 0.24, 0.8)}, **kneel)
    attack(b, "GroundPunch", 0.6, "Down on one knee, a right hand hammered into the man on the floor.",
           [(0, STANCE), (0.13, raise_), (0.32, down), (0.39, down), (0.6, STANCE)],
           hit=0.32, lock=0.39, sfx="Punch", windup=0.16, strike=("HandR", FIST), root=[(0, 0), (0.13, 0.1)])
    both_up = pose(STANCE, height=0.62, Spine=(10, 0, 0), Chest=(-10, 0, 0), head_turn=0,
                   arms={"L": ((-0.1, 1.75, 0.2), (-1, 0, 0)), "R": ((0.1, 1.75, 0.2), (1, 0, 0))}, **kneel)
    both_down = pose(STANCE, height=0.5, Spine=(52, 0, 0), Chest=(16, 0, 0), Head=(-20, 0, 0), look=False,
                     arms={"L": (-0.05, 0.22, 0.78), "R": (0.05, 0.22, 0.78)}, **kneel)
    attack(b, "GroundHammer", 0.75, "Both fists raised high and brought down together on the man on the floor.",
           [(0, STANCE), (0.2, both_up), (0.4, both_down), (0.5, both_down), (0.75, STANCE)],
           hit=0.4, lock=0.5, sfx="Punch", windup=0.22, strike=("HandR", FIST), root=[(0, 0), (0.2, 0.1)])
    lift = stance_with(height=0.88, Spine=(-6, 5, 0),
                       legs={"L": (-0.13, 0, 0.1), "R": ((0.12, 0.6, 0.45), (0, 0.5, 1))}, feet={"R": None},
                       arms={"L": (-0.25, 1.4, 0.3), "R": (0.25, 1.38, 0.1)})
    stomp = stance_with(height=0.82, Spine=(16, 5, 0), Chest=(6, 5, 0), head_turn=0,
                        legs={"L": (-0.13, 0, 0.02), "R": (0.1, 0.0, 0.66)}, feet={"R": 0},
                        arms={"L": (-0.25, 1.3, 0.25), "R": (0.25, 1.25, 0.05)})
    attack(b, "Stomp", 0.65, "Stomp: the knee raised high, the heel driven down on the man on the floor.",
           [(0, STANCE), (0.14, lift), (0.34, stomp), (0.42, stomp), (0.65, STANCE)],
           hit=0.34, lock=0.43, sfx="Kick", windup=0.14, strike=("FootR", SOLE_PT), root=[(0, 0), (0.14, 0.08)])
    back = stance_with(height=0.88, legs={"L": (-0.13, 0, 0.12), "R": ((0.13, 0.3, -0.35), (0, 0, 1))}, feet={"R": None},
                       arms=GUARD_ARMS)
    soccer = stance_with(height=0.86, Spine=(10, 0, 0), Chest=(4, 10, 0),
                         legs={"L": (-0.13, 0, 0.15), "R": ((0.04, 0.18, 0.84), (0, 1, 0.5))}, feet={"L": 10, "R": None},
                         arms={"L": (-0.2, 1.4, 0.25), "R": (0.28, 1.3, 0.0)})
    attack(b, "GroundKick", 0.55, "A kick along the floor into the ribs of the man lying there.",
           [(0, STANCE), (0.12, back), (0.26, soccer), (0.33, soccer), (0.55, STANCE)],
           hit=0.26, lock=0.36, sfx="Kick", windup=0.1, strike=("FootR", BALL), root=[(0, 0), (0.26, 0.1)])
