"""The roster: who fights, one row each, and the code that turns a row into the
fighter's template. Adding a fighter or an enemy kind is adding a row."""
from physics_units import body_mass

from .looks import LOOKS as LOOK_ROWS
from .moves import clip_ref
from .output import MOVES
from .portraits import portrait, portrait_path
from .skeleton import PART_PATH

# Each row: the side (a player's fighter or an enemy; the template is Fighters/<name>
# or Enemies/<name>), the look (Models/<look>), the collider's (radius, height), the
# build ("Male"/"Female", which is also the reaction set unless `reactions` says
# otherwise), the running speed, the idle clip and the speeds of the walk and of getting
# up, the punch and kick sets in the order they are drawn from, and the statistics the
# side's control reads (the columns of PLAYER_FIELDS or ENEMY_FIELDS; a column left out
# is not written, and the game's default holds).
#
# Prices are in oranges (docs/content.md, "Oranges", says how they were chosen). A step
# of an upgrade costs the same for every fighter, so a second fighter's bars cost what
# the first one's did; a win on Normal pays about one step.
UPGRADE_PRICES = {"health_up": 35, "weapons_up": 25, "punch_up": 45, "kick_up": 55}

ROSTER = [
    {"side": "player", "name": "Rico", "look": "Rico", "collider": (0.3, 1.8),
     "build": "Male", "speed": 2.5, "idle": "Idle", "walk_speed": 1.0, "stand_up": 1.5,
     "punches": ["JabCross", "HookUppercut", "BodyShots", "FourPiece"], "kicks": ["FrontRound", "LowHigh", "KneeDrive"],
     "stats": {"id": 0, "unlocked": True, "price": 0, **UPGRADE_PRICES, "health": 25, "punch_power": 5, "kick_power": 5,
               "weapon_skill": 1, "dodge": 30},
     "comment": "Rico, the player's street brawler: every punch and kick combo, base statistics."},
    {"side": "player", "name": "Vera", "look": "Vera", "collider": (0.28, 1.74),
     "build": "Female", "speed": 2.75, "idle": "IdleBounce", "walk_speed": 1.1, "stand_up": 1.3,
     "punches": ["JabCross", "Flurry"], "kicks": ["Scissors", "HighLine", "FrontRound", "LowHigh"],
     "stats": {"id": 1, "unlocked": False, "price": 600, **UPGRADE_PRICES, "health": 22, "punch_power": 4, "kick_power": 6.5,
               "weapon_skill": 0.9, "dodge": 42},
     "comment": "Vera, a quick kicker: light on her feet and hard to hit, the strongest kicks and four kick combos, "
                "lighter punches and less health."},
    {"side": "player", "name": "Bruno", "look": "Bruno", "collider": (0.36, 1.92),
     "build": "Male", "reactions": "Heavy", "speed": 2.1, "idle": "IdleBrute", "walk_speed": 0.85, "stand_up": 1.7,
     "punches": ["Sledge", "Haymakers", "HookUppercut"], "kicks": ["Stampede", "KneeDrive"],
     "stats": {"id": 2, "unlocked": False, "price": 800, **UPGRADE_PRICES, "health": 34, "punch_power": 7, "kick_power": 5.5,
               "weapon_skill": 1.3, "dodge": 14},
     "comment": "Bruno, the strong man: slow on his feet and slow to get up, seldom dodges, but the most health, "
                "the heaviest punches, light blows barely rock him and weapons hit hardest in his hands."},
    {"side": "player", "name": "Jax", "look": "Jax", "collider": (0.27, 1.68),
     "build": "Male", "speed": 3.0, "idle": "IdleBounce", "walk_speed": 1.2, "stand_up": 1.2,
     "punches": ["Rapid", "FourPiece", "JabCross", "BodyShots"], "kicks": ["Snap", "LowHigh"],
     "stats": {"id": 3, "unlocked": False, "price": 700, **UPGRADE_PRICES, "health": 20, "punch_power": 4.5, "kick_power": 4.5,
               "weapon_skill": 0.8, "dodge": 48},
     "comment": "Jax, fast and light: the quickest runner, up again at once, dodges half of what comes, fast "
                "punch combos; the least health and light blows."},
    {"side": "enemy", "name": "Thug", "look": "Thug", "collider": (0.33, 1.85),
     "build": "Male", "speed": 2.4, "idle": "Idle", "walk_speed": 0.96, "stand_up": 1.5,
     "punches": ["JabCross", "HookUppercut", "Brawler"], "kicks": ["Street", "LowHigh"],
     "stats": {"combat_rate": [1.8, 4.2], "attack": 50, "grab": 30, "defence": 10, "dodge": 8, "avoid_grab": 10,
               "jump_attack": 0, "picks_weapons": True, "lifts": True},
     "comment": "The common street thug: stocky, plain combos, grabs and lifts, picks up what he finds."},
    {"side": "enemy", "name": "Punk", "look": "Punk", "collider": (0.28, 1.72),
     "build": "Female", "speed": 2.8, "idle": "IdleBounce", "walk_speed": 1.12, "stand_up": 1.5,
     "punches": ["JabCross", "BodyShots"], "kicks": ["FrontRound", "LowHigh", "KneeDrive"],
     "stats": {"combat_rate": [1.2, 3.3], "attack": 55, "grab": 15, "defence": 15, "dodge": 30, "avoid_grab": 30,
               "jump_attack": 10, "picks_weapons": True, "lifts": False, "hits_in_air": True},
     "comment": "The punk: slim, quick on her feet, a kicker who jumps in and slips blows and holds alike; "
                "she seldom grabs and never lifts."},
    {"side": "enemy", "name": "Boss1", "look": "Boss1", "collider": (0.38, 2.05),
     "build": "Male", "reactions": "Heavy", "speed": 2.0, "idle": "IdleBrute", "walk_speed": 0.8, "stand_up": 1.0,
     "punches": ["Haymakers", "HookUppercut", "BodyShots"], "kicks": ["KneeDrive", "FrontRound"],
     "stats": {"boss": True, "title": "Big Sal", "combat_rate": [1.2, 2.6], "attack": 70, "grab": 20, "defence": 30,
               "dodge": 12, "avoid_grab": 35, "jump_attack": 0, "lifts": True, "hits_in_air": True},
     "comment": "The first boss: huge and slow, heavy swings, gets up fast, attacks and grabs often and is "
                "hard to hold."},
    {"side": "enemy", "name": "Bruiser", "look": "Bruiser", "collider": (0.4, 1.98),
     "build": "Male", "reactions": "Heavy", "speed": 1.9, "idle": "IdleBrute", "walk_speed": 0.76, "stand_up": 1.9,
     "punches": ["Clubber", "Haymakers"], "kicks": ["Stampede"],
     "stats": {"sight": 6, "combat_rate": [2.7, 5.1], "attack": 45, "grab": 27, "defence": 45, "dodge": 2,
               "avoid_grab": 25, "jump_attack": 0, "picks_weapons": False, "lifts": True},
     "comment": "The bruiser: big and slow, shrugs off light blows and guards often; seldom swings, but every "
                "swing is heavy; picks up scenery, not weapons."},
    {"side": "enemy", "name": "Blade", "look": "Blade", "collider": (0.28, 1.76),
     "build": "Female", "speed": 2.7, "idle": "IdleBounce", "walk_speed": 1.08, "stand_up": 1.4,
     "punches": ["Rapid", "JabCross", "Brawler"], "kicks": ["Street"],
     "stats": {"sight": 8, "combat_rate": [1.4, 3.0], "attack": 55, "grab": 15, "defence": 3, "dodge": 12,
               "avoid_grab": 8, "jump_attack": 0, "picks_weapons": True, "lifts": False},
     "comment": "The blade: goes for every weapon in sight and from further off, quick punch combos one after the "
                "other; her guard is low and she is easy to hold."},
    {"side": "enemy", "name": "Kicker", "look": "Kicker", "collider": (0.3, 1.8),
     "build": "Male", "speed": 2.6, "idle": "IdleBounce", "walk_speed": 1.04, "stand_up": 1.4,
     "punches": ["JabCross"], "kicks": ["HighLine", "Scissors", "FrontRound", "Snap"],
     "stats": {"combat_rate": [1.4, 3.3], "attack": 55, "grab": 13, "defence": 12, "dodge": 20, "avoid_grab": 18,
               "jump_attack": 40, "picks_weapons": False, "lifts": False, "hits_in_air": True},
     "comment": "The kicker: four kick combos to one of punches, jumps in with flying kicks and meets a jumping "
                "player in the air; hardly grabs, never picks anything up."},
    {"side": "enemy", "name": "Sneak", "look": "Sneak", "collider": (0.24, 1.5),
     "build": "Male", "reactions": "Female", "speed": 3.2, "idle": "IdleBounce", "walk_speed": 1.28, "stand_up": 1.1,
     "punches": ["Pokes"], "kicks": ["Snap"],
     "stats": {"sight": 7, "combat_rate": [1.2, 2.7], "attack": 40, "grab": 0, "defence": 5, "dodge": 55,
               "avoid_grab": 65, "jump_attack": 12, "picks_weapons": False, "lifts": False, "hits_in_air": True},
     "comment": "The sneak: small and fast, slips most blows with quick dodges and most holds; never grabs; "
                "short two- and three-blow bursts, soon again."},
    {"side": "enemy", "name": "Grappler", "look": "Grappler", "collider": (0.36, 1.9),
     "build": "Male", "speed": 2.3, "idle": "IdleBrute", "walk_speed": 0.92, "stand_up": 1.5,
     "punches": ["Grinder", "BodyShots"], "kicks": ["KneeDrive", "Street"],
     "stats": {"combat_rate": [1.5, 3.6], "attack": 55, "grab": 55, "defence": 15, "dodge": 4, "avoid_grab": 75,
               "jump_attack": 0, "picks_weapons": False, "lifts": True},
     "comment": "The grappler: grabs far more often than he strikes, lifts and throws scenery, and breaks out "
                "of nearly every hold; close body blows when he does strike."},
    {"side": "enemy", "name": "Scavenger", "look": "Scavenger", "collider": (0.3, 1.74),
     "build": "Female", "speed": 2.6, "idle": "Idle", "walk_speed": 1.04, "stand_up": 1.5,
     "punches": ["Brawler", "JabCross"], "kicks": ["Street", "LowHigh"],
     "stats": {"sight": 4, "combat_rate": [2.7, 5.4], "attack": 35, "grab": 23, "defence": 30, "dodge": 25,
               "avoid_grab": 20, "jump_attack": 0, "picks_weapons": True, "lifts": True, "bananas": True},
     "comment": "The scavenger: cautious, wakes late and attacks seldom, keeps a guard up; runs for any banana "
                "lying about to heal, picks up weapons and throws scenery."},
    {"side": "enemy", "name": "Boss2", "look": "Boss2", "collider": (0.3, 1.95),
     "build": "Female", "speed": 2.6, "idle": "IdleBounce", "walk_speed": 1.04, "stand_up": 1.0,
     "punches": ["Flurry", "JabCross"], "kicks": ["Tornado", "HighLine", "Scissors"],
     "stats": {"boss": True, "title": "Red Mona", "combat_rate": [2.0, 3.5], "attack": 45, "grab": 10,
               "defence": 25, "dodge": 32, "avoid_grab": 45, "jump_attack": 30, "lifts": False, "hits_in_air": True},
     "comment": "The second boss: tall and fast, turning kicks and quick hands, jumps in and dodges often; "
                "she seldom grabs and never lifts."},
    {"side": "enemy", "name": "Boss3", "look": "Boss3", "collider": (0.42, 2.16),
     "build": "Male", "reactions": "Heavy", "speed": 1.85, "idle": "IdleBrute", "walk_speed": 0.74, "stand_up": 0.9,
     "punches": ["Wrecking", "Sledge", "Grinder"], "kicks": ["Stampede", "KneeDrive"],
     "stats": {"boss": True, "title": "Hammer Harlan", "combat_rate": [2.0, 3.5], "attack": 50, "grab": 30,
               "defence": 35, "dodge": 6, "avoid_grab": 60, "jump_attack": 2, "picks_weapons": False, "lifts": True,
               "hits_in_air": True},
     "comment": "The third boss: a giant, the slowest walker and the heaviest swings, grabs often, breaks most "
                "holds, guards, lifts and throws scenery but leaves weapons lying."},
]

# The control each side gets: its template folder, layer and component, and the game's
# field for each column of `stats`, in the order the component lists them. The player's
# _name is the row's name and its portrait is drawn from its look; an enemy's _name is
# its title, if it has one.
SIDES = {
    "player": ("Fighters", "Player", "PlayerControl",
               [("name", "_name"), ("id", "_id"), ("unlocked", "_unlocked"), ("price", "_price"),
                ("health_up", "_healthUpPrice"), ("weapons_up", "_weaponTecUpPrice"),
                ("punch_up", "_punchUpgradePrice"), ("kick_up", "_kickUpgradePrice"),
                ("health", "_health"), ("punch_power", "_punchPower"), ("kick_power", "_kickPower"),
                ("weapon_skill", "_weaponTecnique"), ("dodge", "_eskivFreq"), ("portrait", "_portrait")]),
    "enemy": ("Enemies", "Enemy", "EnemyControl",
              [("boss", "_boss"), ("title", "_name"), ("sight", "_seeDistance"), ("combat_rate", "_combatRate"),
               ("attack", "_attackFreq"), ("grab", "_grabFreq"), ("defence", "_defenceFreq"), ("dodge", "_eskivFreq"),
               ("avoid_grab", "_avoidGrabFreq"), ("jump_attack", "_jumpAttackFreq"),
               ("picks_weapons", "_canPickWeapon"), ("lifts", "_canLift"),
               ("hits_in_air", "_canAttackWhilePlayerInAir"), ("bananas", "_canPickBanana")]),
}


def template_path(row):
    return SIDES[row["side"]][0] + "/" + row["name"]


def control(row):
    _, _, kind, fields = SIDES[row["side"]]
    stats = dict(row["stats"])
    if row["side"] == "player":
        stats["name"] = row["name"]
        stats["portrait"] = portrait_path(row["name"])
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
    rows = {row["name"]: row for row in LOOK_ROWS}
    for row in ROSTER:
        fighter(b, row, sets, reactions, looks)
        if row["side"] == "player":
            b.picture(portrait_path(row["name"]), portrait(rows[row["look"]]))
