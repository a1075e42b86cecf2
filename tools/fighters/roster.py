"""The roster: who fights, one row each, and the code that turns a row into the
fighter's template. Adding a fighter or an enemy kind is adding a row."""
from physics_units import body_mass

from .moves import clip_ref
from .output import MOVES
from .skeleton import PART_PATH

# Each row: the side (a player's fighter or an enemy; the template is Fighters/<name>
# or Enemies/<name>), the look (Models/<look>), the collider's (radius, height), the
# build ("Male"/"Female", which is also the reaction set unless `reactions` says
# otherwise), the running speed, the idle clip and the speeds of the walk and of getting
# up, the punch and kick sets in the order they are drawn from, and the statistics the
# side's control reads (the columns of PLAYER_FIELDS or ENEMY_FIELDS; a column left out
# is not written, and the game's default holds).
ROSTER = [
    {"side": "player", "name": "Rico", "look": "Rico", "collider": (0.3, 1.8),
     "build": "Male", "speed": 2.5, "idle": "Idle", "walk_speed": 1.0, "stand_up": 1.5,
     "punches": ["JabCross", "HookUppercut", "BodyShots", "FourPiece"], "kicks": ["FrontRound", "LowHigh", "KneeDrive"],
     "stats": {"id": 0, "unlocked": True, "price": 0, "health": 25, "punch_power": 5, "kick_power": 5,
               "weapon_skill": 1, "dodge": 30},
     "comment": "Rico, the player's street brawler: every punch and kick combo, base statistics."},
    {"side": "enemy", "name": "Thug", "look": "Thug", "collider": (0.33, 1.85),
     "build": "Male", "speed": 2.4, "idle": "Idle", "walk_speed": 0.96, "stand_up": 1.5,
     "punches": ["JabCross", "HookUppercut", "Brawler"], "kicks": ["Street", "LowHigh"],
     "stats": {"combat_rate": [1.2, 2.8], "attack": 50, "grab": 15, "defence": 10, "dodge": 8, "avoid_grab": 10,
               "jump_attack": 0, "picks_weapons": True, "lifts": True},
     "comment": "The common street thug: stocky, plain combos, grabs and lifts, picks up what he finds."},
    {"side": "enemy", "name": "Punk", "look": "Punk", "collider": (0.28, 1.72),
     "build": "Female", "speed": 2.8, "idle": "IdleBounce", "walk_speed": 1.12, "stand_up": 1.5,
     "punches": ["JabCross", "BodyShots"], "kicks": ["FrontRound", "LowHigh", "KneeDrive"],
     "stats": {"combat_rate": [0.8, 2.2], "attack": 55, "grab": 5, "defence": 15, "dodge": 30, "avoid_grab": 30,
               "jump_attack": 10, "picks_weapons": True, "lifts": False, "hits_in_air": True},
     "comment": "The punk: slim, quick on her feet, a kicker who jumps in and slips blows and holds alike; "
                "she seldom grabs and never lifts."},
    {"side": "enemy", "name": "Boss1", "look": "Boss1", "collider": (0.38, 2.05),
     "build": "Male", "reactions": "Heavy", "speed": 2.0, "idle": "IdleBrute", "walk_speed": 0.8, "stand_up": 1.0,
     "punches": ["Haymakers", "HookUppercut", "BodyShots"], "kicks": ["KneeDrive", "FrontRound"],
     "stats": {"boss": True, "title": "Big Sal", "combat_rate": [0.5, 1.5], "attack": 70, "grab": 20, "defence": 30,
               "dodge": 12, "avoid_grab": 35, "jump_attack": 0, "lifts": True, "hits_in_air": True},
     "comment": "The first boss: huge and slow, heavy swings, gets up fast, attacks and grabs often and is "
                "hard to hold."},
]

# The control each side gets: its template folder, layer and component, and the game's
# field for each column of `stats`, in the order the component lists them. The player's
# _name is the row's name; an enemy's is its title, if it has one.
SIDES = {
    "player": ("Fighters", "Player", "PlayerControl",
               [("name", "_name"), ("id", "_id"), ("unlocked", "_unlocked"), ("price", "_price"),
                ("health", "_health"), ("punch_power", "_punchPower"), ("kick_power", "_kickPower"),
                ("weapon_skill", "_weaponTecnique"), ("dodge", "_eskivFreq")]),
    "enemy": ("Enemies", "Enemy", "EnemyControl",
              [("boss", "_boss"), ("title", "_name"), ("combat_rate", "_combatRate"), ("attack", "_attackFreq"),
               ("grab", "_grabFreq"), ("defence", "_defenceFreq"), ("dodge", "_eskivFreq"),
               ("avoid_grab", "_avoidGrabFreq"), ("jump_attack", "_jumpAttackFreq"),
               ("picks_weapons", "_canPickWeapon"), ("lifts", "_canLift"),
               ("hits_in_air", "_canAttackWhilePlayerInAir")]),
}


def template_path(row):
    return SIDES[row["side"]][0] + "/" + row["name"]


def control(row):
    _, _, kind, fields = SIDES[row["side"]]
    stats = dict(row["stats"])
    if row["side"] == "player":
        stats["name"] = row["name"]
    unknown = set(stats) - {column for column, _ in fields}
    if unknown:
        raise SystemExit("%s: no such statistic %s" % (row["name"], ", ".join(sorted(unknown))))
    c = {"type": kind}
    c.update({field: stats[column] for column, field in fields if column in stats})
    return c


def fighting_data(b, row, sets, reactions):
    """What every fighter's CharacterControl carries: the build, the clips and the move sets."""
    return {
        "_cinsiyet": row["build"], "_speed": row["speed"],
        "_idle": clip_ref(b, row["idle"]), "_walk": clip_ref(b, "Walk", row["walk_speed"]),
        "_standUpTime": row["stand_up"],
        "_punches": [sets[n] for n in row["punches"]], "_kicks": [sets[n] for n in row["kicks"]],
        "_punchBacks": MOVES + "/rear/BackPunch", "_kickBacks": MOVES + "/rear/BackKick",
        "_jumpPunches": MOVES + "/air/JumpPunch", "_jumpKicks": MOVES + "/air/JumpKick",
        "_groundPunches": MOVES + "/ground/GroundPunch", "_groundKicks": MOVES + "/ground/GroundKick",
        "_reactions": reactions[row.get("reactions", row["build"])], "_grabEmpty": clip_ref(b, "GrabWhiff"),
        "_standingGrabs": b.grabs["standing"],
        "_groundGrabs": b.grabs["ground"],
    }


def fighter(b, row, sets, reactions, looks):
    _, layer, _, _ = SIDES[row["side"]]
    radius, height = row["collider"]
    c = {"type": "CharacterControl"}
    c.update(fighting_data(b, row, sets, reactions))
    c["LeftHandWeaponHolder"] = "Model/" + PART_PATH["LeftHandWeaponHolder"]
    c["RightHandWeaponHolder"] = "Model/" + PART_PATH["RightHandWeaponHolder"]
    t = {"comment": row["comment"], "name": row["name"], "layer": layer,
         "components": [
             {"type": "Rigidbody", "mass": body_mass(4), "drag": 1, "freezeRotation": True},
             {"type": "CapsuleCollider", "radius": radius, "height": height, "center": [0, height / 2, 0], "direction": 1},
             c, control(row),
             {"type": "Flicker", "GFX": ["Model"]}],
         "children": [{"template": looks[row["look"]], "name": "Model"}]}
    b.write(template_path(row), t)


def fighters(b, sets, reactions, looks):
    for row in ROSTER:
        fighter(b, row, sets, reactions, looks)
