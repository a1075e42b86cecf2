"""The fighter's animation controller: the states, parameters and layers the fighter code talks to."""
from .output import CONTROLLER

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


def slot_state(b, name, slot, clip, speed, mirror, transitions, callbacks=None):
    s = {"name": name, "slot": slot, "clip": b.clips[clip].path, "speedParameter": speed, "mirrorParameter": mirror,
         "transitions": transitions}
    if callbacks:
        s["callbacks"] = callbacks
    return s


def clip_state(b, name, clip, transitions, callbacks=None, **extra):
    s = {"name": name, "clip": b.clips[clip].path}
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


def controller(b):
    lying_down = (when("KnockingDown"), when("StandUp", "ifNot"))
    states = [
        {"name": "Locomotion",
         "blend": {"parameter": "Speed", "entries": [
             # Enemies back off with Speed -1.
             {"threshold": -1, "clip": b.clips["BackStep"].path, "speedParameter": "WalkSpeed", "mirrorParameter": "WalkMirror"},
             {"threshold": 0, "slot": "Idle", "clip": b.clips["Idle"].path, "speedParameter": "IdleSpeed",
              "mirrorParameter": "IdleMirror"},
             {"threshold": 1, "slot": "Walk", "clip": b.clips["Walk"].path, "speedParameter": "WalkSpeed",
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
        clip_state(b, "Jump", "JumpTakeOff", [go("Air", exit=1, fade=0.05)], [cb("JumpState")]),
        # Out of JUMP into AIR: an air attack's clip ending here ends its hit checks too.
        clip_state(b, "Air", "Air", [go("Land", when("Col2Ground"), fade=0.05)], [cb("ChangeState", _animStates="AIR")]),
        # ToIDLE does nothing in JUMP, so landing sets IDLE itself.
        # Landing is an action of its own (no walking while the knees soak it up); its end hands
        # back through Locomotion's return to idle, which also wakes an enemy's brain again.
        # Setting IDLE here would skip that return, and an enemy would stand frozen after a jump.
        clip_state(b, "Land", "Land", [go("Locomotion", exit=1)], [cb("ChangeState", _animStates="ATTACK")]),
        slot_state(b, "Attack", "Attack", "Jab", "AttackSpeed", "AttackMirror", [
            go("GrabIdle", when("Grab"), exit=1),
            go("Air", when("GroundDist", "greater", 0.6), when("Col2Ground", "ifNot"), exit=1, fade=0.12),
            go("Locomotion", exit=1)],
            # Dodges and grab strikes play here too: the hold keeps its own states.
            [cb("ChangeState", _animStates="ATTACK", _checkGrabCondition=True)]),
        # Air attacks: the code has set JUMPATTACK and strikes every frame until the state changes.
        slot_state(b, "JumpAttack", "Attack", "JumpPunch", "AttackSpeed", "AttackMirror", [
            go("Land", when("Col2Ground"), fade=0.05),
            go("Air", exit=1, fade=0.1)]),
        slot_state(b, "Reaction", "Reaction", "HitFaceWeakL", "ReactionSpeed", "ReactionMirror", [
            go("GrabIdle", when("Grab"), exit=1),
            go("Locomotion", exit=1)]),
        # A man on the floor struck again (or held there) stays down, or gets up if his time has come.
        slot_state(b, "GroundReaction", "Reaction", "HitGround", "ReactionSpeed", "ReactionMirror", [
            go("GrabIdle", when("Grab"), exit=1),
            go("StandUp", when("StandUp"), exit=1, fade=0.1),
            go("Lying", exit=1, fade=0.1)]),
        # Flying: the body has to leave the floor before a touch of it counts as the landing.
        clip_state(b, "KnockedFly", "KnockFly", [go("Lying", when("Col2Ground"), exit=0.3, fade=0.1)]),
        clip_state(b, "Lying", "Lying", [go("StandUp", when("StandUp"), fade=0.1)], [cb("KnockDownState")]),
        clip_state(b, "StandUp", "StandUp", [go("Locomotion", exit=1)]),
        # No way out while dead; a revival clears Death and he gets up.
        slot_state(b, "Die", "Die", "DieStand", "DieSpeed", "DieMirror", [go("StandUp", ALIVE, fade=0.15)]),
        clip_state(b, "Defence", "Guard", [go("Locomotion", when("Defence", "ifNot"))]),
        {"name": "PickUp",
         "blend": {"parameter": "PickHand", "entries": [
             {"threshold": -1, "clip": b.clips["PickUpL"].path},
             {"threshold": 0, "clip": b.clips["PickUpBoth"].path},
             {"threshold": 1, "clip": b.clips["PickUpR"].path}]},
         "transitions": [go("Locomotion", exit=1)]},
        clip_state(b, "PowerUp", "PowerUp", [go("Locomotion", exit=1, fade=0.12)], [cb("PoweringUpScr")],
                   mirrorParameter="PowerUpMirror"),
        slot_state(b, "Lift", "Lift", "Lift", "LiftSpeed", "LiftMirror", [go("Locomotion", exit=1)]),
        {"name": "GrabIdle", "slot": "GrabIdle", "clip": b.clips["GrabHold"].path,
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
              "states": [{"name": "LiftLayer", "slot": "LiftLayer", "clip": b.clips["Carry"].path}]}]}
    b.write(CONTROLLER, c)
    return c

