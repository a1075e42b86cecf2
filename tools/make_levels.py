#!/usr/bin/env python3
"""Builds the 24 level designs from the table below.

    python3 tools/make_levels.py

writes assets/Levels/Level1.json ... Level24.json, one LevelDesignScript each.
A row of LEVELS is one level: its waves (who stands waiting, who walks in
while they fall, which bosses close the wave, where the camera stops), the
weapons entering enemies may carry, the falling crates and what they hold.
6, 12, 18 and 24 are boss arenas, a single fixed screen: the boss's crew
first, then the boss. The rows are tuned with bench/balance.sh against the
bands in docs/levels.md.

Kinds are named by their template in assets/Enemies. A kind whose template is
not there yet is played by a stand-in (Thug, or Boss1 for a boss) and a note
is printed; rerun the generator once the template lands.

Breakable boxes and barrels stand in the level scene (tools/make_scenes.py),
the same on every level: a design has no field for them.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import generated  # noqa: E402

ARENAS = (6, 12, 18, 24)
NORMAL_STAND_IN, BOSS_STAND_IN = "Thug", "Boss1"
# Weapon numbers of Config::WeaponNames, by name, for readable rows.
BAT, WRENCH, CROWBAR, HAMMER, MALLET, KNIFE, GUN = range(1, 8)

# The walkable band and where the camera may not look behind, as every street level has it.
STREET = {"up": -2.5, "down": 1.5, "start": -2.0}
# Still enemies placed by the helper stand across the band in this order.
DEPTHS = [-1.0, 0.5, -0.3, 1.0, -1.6, 0.2, -2.0, 1.3]
# Fighters pass through each other and are seen side-on: closer than 1.5
# along the stage they are drawn inside one another.
STILL_GAP = 1.6


def W(most, still, enter="", boss="", end=0.0):
    """A wave. `still` is a list of (kind, x, z) or a string of kinds the helper
    stands before the end point; `enter` and `boss` are strings of kinds, "Kind*3"
    for three of one kind."""
    return {"most": most, "still": still, "enter": kinds(enter), "boss": kinds(boss), "end": end}


def kinds(text):
    out = []
    for word in text.split():
        name, _, count = word.partition("*")
        out += [name] * int(count or 1)
    return out


def crates(percent, every=1.5, bananas=0, weapons=(), holds=0):
    """Falling crates: `percent` chance per tick of `every` seconds; a broken one
    drops a banana `bananas` % of the time, else one of `weapons` `holds` % of the time."""
    return {"percent": percent, "every": every, "bananas": bananas, "weapons": list(weapons), "holds": holds}


NO_CRATES = crates(0)
# An arena wave of four light crew who fight one at a time: it lengthens an
# arena at little cost on Insane (docs/levels.md, "Balance").
STRAGGLERS = W(1, [("Punk", -1.8, -3.5), ("Thug", 0.8, 3)], "Thug Punk Thug Punk", end=5.5)


def L(n, comment, waves, arms=(), drops=NO_CRATES, arena=False, start=None, bounds=None):
    """A level: `arms` is a list of (weapon, percent) an entering enemy may be handed."""
    return {"n": n, "comment": comment, "waves": waves, "arms": list(arms), "drops": drops, "arena": arena,
            "start": start, "bounds": bounds}


# One row per level. Columns: waves (most at once, still, entering, bosses, end
# point), arms handed to entering enemies, falling crates.
LEVELS = [
    # ---- the harbour road ----
    L(1, "Level 1: a quiet street. Two waves of thugs and punks; the boss closes the first, and he and his "
         "brother the second. Now and then a crate falls.", [
        W(4, [("Thug", -1, 7), ("Thug", 0.5, 9)], "Thug Punk Thug Punk Thug", "Boss1", end=10),
        W(5, [("Thug", -0.5, 21), ("Punk", 0.8, 23)], "Thug Punk Thug Punk Thug Punk", "Boss1 Boss1", end=24)],
      drops=crates(16, bananas=12)),
    L(2, "Level 2: punks join in; three waves, a boss at the middle and one at the end.", [
        W(2, [("Thug", -1, 5), ("Punk", 0.5, 7)], "Thug Punk", end=8),
        W(2, [("Thug", 0, 15.2), ("Thug", -1.5, 17.2)], "Punk Thug Punk", "Boss1", end=19.2),
        W(3, [("Punk", -0.5, 27.4), ("Thug", 1, 29.4)], "Thug Punk", "Boss1", end=30.4)],
      drops=NO_CRATES),
    L(3, "Level 3: crowds come in threes; a boss at the middle and one at the end.", [
        W(4, [("Thug", -1, 9.8), ("Punk", 0.5, 11.3), ("Thug", -0.3, 12.8)], "Thug Punk", end=13.8),
        W(5, [("Punk", 0, 27.3), ("Punk", -1.5, 29.3)], "Thug Thug Punk", "Boss1", end=31.3),
        W(5, [("Thug", -0.5, 44.8), ("Thug", 1, 46.3)], "Punk Thug Punk Thug", "Boss1", end=48.8)],
      drops=crates(12, bananas=20)),
    L(4, "Level 4: longer waves, some of the crowd with bats, hammers or knives; a boss at the middle and one "
         "at the end.", [
        W(4, [("Thug", -1, 7), ("Punk", 0.5, 8.5), ("Thug", -0.3, 10)], "Thug Punk Thug", end=11),
        W(4, [("Punk", 0, 21), ("Thug", -1.5, 23)], "Punk Punk Thug Punk", "Boss1", end=25),
        W(5, [("Thug", -0.5, 35), ("Punk", 1, 36.5)], "Thug Punk Thug Punk Thug", "Boss1", end=39)],
      arms=[(BAT, 8), (HAMMER, 6), (KNIFE, 6)],
      drops=crates(12, bananas=30, weapons=[BAT, CROWBAR, HAMMER], holds=15)),
    L(5, "Level 5: four waves, a boss at the middle and one at the end.", [
        W(4, [("Thug", -1, 4.2), ("Punk", 0.5, 5.7)], "Thug Punk Thug", end=8.2),
        W(4, [("Punk", 0, 14.7), ("Thug", -1.5, 16.7)], "Punk Thug Punk", "Boss1", end=18.7),
        W(4, [("Thug", -0.5, 24.2), ("Punk", 1, 25.7), ("Thug", 0, 27.2)], "Thug Punk Punk", end=29.2),
        W(5, [("Punk", -0.5, 35.7), ("Thug", 1, 37.7)], "Thug Punk Thug Punk Thug", "Boss1", end=39.7)],
      arms=[(BAT, 6), (HAMMER, 5), (MALLET, 4), (GUN, 2)],
      drops=crates(10, bananas=35, weapons=[BAT, HAMMER, KNIFE, GUN], holds=20)),
    L(6, "Level 6: the boss arena. One fixed stage: three waves of his crew, two of stragglers who come one "
         "at a time, then the boss with a guard either side; crates fall with bananas, bats, hammers and "
         "mallets in them.", [
        W(3, [("Thug", -1.8, -3.5), ("Punk", 0.8, 3)], "Thug Punk Thug Punk Thug Punk Thug Punk", end=5.5),
        W(3, [("Punk", -1.8, -3.5), ("Thug", 0.8, 3)], "Thug Punk Thug Punk Thug Punk", end=5.5),
        W(3, [("Thug", -1.8, -3.5), ("Punk", 0.8, 3)], "Punk Thug Punk Thug Punk Thug", end=5.5),
        STRAGGLERS,
        STRAGGLERS,
        W(2, [("Boss1", -1, 4.5), ("Thug", 0.8, -3)], "Punk", end=5.5)],
      drops=crates(22, bananas=66, weapons=[BAT, HAMMER, MALLET], holds=50), arena=True, start=0.5),

    # ---- the market: new kinds one by one ----
    L(7, "Level 7: the market. Bruisers push through the stalls.", [
        W(4, "Thug Bruiser", "Thug Punk Thug", end=13.2),
        W(4, "Punk Thug", "Bruiser Punk", "Boss1", end=30),
        W(4, "Bruiser Thug Punk", "Thug Punk", end=46.8),
        W(4, "Punk Thug", "Bruiser Thug Punk Thug", "Boss1", end=64.8)],
      arms=[(BAT, 6), (WRENCH, 5), (HAMMER, 4)],
      drops=crates(19, bananas=30, weapons=[BAT, WRENCH, HAMMER], holds=20)),
    L(8, "Level 8: kickers keep their distance and strike from it.", [
        W(3, "Thug Kicker", "Punk Thug Kicker", end=11.6),
        W(4, "Bruiser Punk", "Kicker Thug", "Boss1", end=26.3),
        W(4, "Kicker Thug Punk", "Bruiser Punk", end=41),
        W(3, "Thug Kicker", "Punk Thug", "Boss1", end=57.8)],
      arms=[(BAT, 6), (CROWBAR, 5), (HAMMER, 4), (KNIFE, 3)],
      drops=crates(22, bananas=35, weapons=[BAT, CROWBAR, KNIFE], holds=20)),
    L(9, "Level 9: blades among the crowd; four waves, the last closed by two bosses.", [
        W(3, "Thug Blade", "Punk Thug", end=11.6),
        W(4, "Kicker Punk", "Blade Thug Bruiser", end=26.3),
        W(4, "Bruiser Thug Blade", "Kicker Punk", "Boss1", end=41),
        W(4, "Blade Bruiser", "Kicker Thug Punk", "Boss1 Boss1", end=58.9)],
      arms=[(BAT, 7), (WRENCH, 5), (KNIFE, 5), (MALLET, 3)],
      drops=crates(24, bananas=48, weapons=[BAT, WRENCH, KNIFE, MALLET], holds=22)),
    L(10, "Level 10: sneaks slip in from behind; a boss at the middle and one at the end.", [
        W(3, "Sneak Thug", "Punk Blade Thug", end=8.8),
        W(3, "Kicker Bruiser", "Sneak Punk Thug", "Boss1", end=20),
        W(3, "Blade Thug Sneak", "Bruiser Kicker", end=31.2),
        W(3, "Bruiser Blade", "Sneak Punk Thug Kicker", "Boss1", end=45.6)],
      arms=[(BAT, 3), (CROWBAR, 3), (HAMMER, 2), (KNIFE, 2)],
      drops=crates(20, bananas=50, weapons=[BAT, CROWBAR, HAMMER, KNIFE], holds=22)),
    L(11, "Level 11: grapplers hold on; the market's last stretch, a boss at the middle and one at the end.", [
        W(3, "Grappler Thug", "Punk Sneak Thug", end=13.2),
        W(3, "Kicker Blade", "Grappler Punk Bruiser Punk", "Boss1", end=30),
        W(3, "Bruiser Sneak Thug", "Blade Kicker Grappler Thug", end=46.8),
        W(3, "Bruiser Blade Grappler", "Sneak Punk Thug Kicker", "Boss1", end=69.6)],
      arms=[(BAT, 4), (WRENCH, 3), (HAMMER, 2), (KNIFE, 2), (GUN, 1)],
      drops=crates(20, bananas=75, weapons=[BAT, WRENCH, HAMMER, KNIFE], holds=24)),
    L(12, "Level 12: the second arena. A new boss after six waves of his crew.", [
        W(2, [("Thug", -1.8, -3.5), ("Kicker", 0.8, 3)], "Thug Punk Kicker Thug Punk Kicker Thug", end=5.5),
        W(2, [("Punk", -1.8, -3.5), ("Thug", 0.8, 3)], "Kicker Thug Punk Kicker Punk Thug", end=5.5),
        W(2, [("Kicker", -1.8, -3.5), ("Punk", 0.8, 3)], "Thug Punk Kicker Thug Punk Kicker", end=5.5),
        W(2, [("Kicker", -1.8, -3.5), ("Punk", 0.8, 3)], "Thug Punk Kicker", end=5.5),
        W(2, [("Thug", -1.8, -3.5), ("Kicker", 0.8, 3)], "Punk Kicker Thug Punk Thug Kicker", end=5.5),
        W(2, [("Punk", -1.8, -3.5), ("Thug", 0.8, 3)], "Kicker Punk Thug Kicker", end=5.5),
        W(2, [("Boss2", -1, 4.5)], "Punk", end=5.5)],
      arms=[(BAT, 3)],
      drops=crates(26, bananas=72, weapons=[HAMMER, MALLET, GUN], holds=90), arena=True, start=0.5),

    # ---- downtown: towers, bigger crowds ----
    L(13, "Level 13: downtown. Scavengers go for whatever lies about.", [
        W(2, "Scavenger Thug Punk", "Bruiser Sneak Thug", end=11),
        W(2, "Kicker Blade", "Scavenger Grappler Punk", end=25),
        W(2, "Bruiser Sneak Scavenger", "Blade Kicker Thug", end=39),
        W(2, "Grappler Punk", "Thug Scavenger Kicker Sneak", "Boss2", end=59)],
      arms=[(BAT, 4), (CROWBAR, 3), (HAMMER, 3), (KNIFE, 2), (GUN, 1)],
      drops=crates(22, bananas=65, weapons=[BAT, CROWBAR, HAMMER, KNIFE], holds=24)),
    L(14, "Level 14: four long waves between the towers.", [
        W(2, "Bruiser Kicker", "Thug Punk Scavenger", end=15.9),
        W(2, "Blade Sneak Thug", "Grappler Punk Kicker", end=36.2),
        W(2, "Scavenger Bruiser", "Blade Thug Sneak", end=56.5),
        W(2, "Sneak Blade", "Kicker Grappler Punk Thug", "Boss2", end=76.8)],
      arms=[(BAT, 4), (WRENCH, 3), (HAMMER, 3), (MALLET, 2), (KNIFE, 2), (GUN, 1)],
      drops=crates(22, bananas=75, weapons=[BAT, WRENCH, HAMMER, MALLET], holds=25)),
    L(15, "Level 15: more of them at once.", [
        W(3, "Blade Kicker Thug", "Bruiser Punk Sneak", end=14.3),
        W(3, "Grappler Scavenger", "Blade Thug Kicker Punk", end=32.5),
        W(2, "Kicker Punk Thug", "Bruiser Blade Sneak Scavenger", end=50.7),
        W(2, "Grappler Bruiser", "Kicker Thug Punk Blade Bruiser", "Boss2", end=68.9)],
      arms=[(BAT, 4), (CROWBAR, 3), (HAMMER, 3), (MALLET, 2), (KNIFE, 2), (GUN, 1)],
      drops=crates(20, bananas=80, weapons=[BAT, CROWBAR, HAMMER, MALLET, KNIFE], holds=25)),
    L(16, "Level 16: armed crowds under the billboards.", [
        W(2, "Bruiser Blade Thug", "Kicker Scavenger Punk Sneak", end=14.3),
        W(2, "Grappler Kicker", "Blade Bruiser Thug Punk", end=32.5),
        W(2, "Sneak Scavenger Punk", "Grappler Blade Kicker Thug", end=50.7),
        W(2, "Blade Grappler Thug", "Bruiser Kicker Scavenger Thug", "Boss2", end=68.9)],
      arms=[(BAT, 5), (WRENCH, 4), (HAMMER, 3), (MALLET, 3), (KNIFE, 3), (GUN, 2)],
      drops=crates(25, bananas=70, weapons=[BAT, WRENCH, HAMMER, MALLET, KNIFE], holds=26)),
    L(17, "Level 17: the last of downtown.", [
        W(3, "Kicker Blade Grappler", "Bruiser Thug Sneak Punk", end=14.9),
        W(3, "Scavenger Bruiser", "Blade Kicker Grappler Thug", end=33.8),
        W(2, "Grappler Kicker Thug", "Blade Sneak Scavenger Punk", end=52.7),
        W(2, "Sneak Bruiser Blade", "Grappler Kicker Scavenger Punk Thug", "Boss1", end=71.6)],
      arms=[(BAT, 5), (CROWBAR, 4), (HAMMER, 3), (MALLET, 3), (KNIFE, 3), (GUN, 2)],
      drops=crates(26, bananas=64, weapons=[BAT, CROWBAR, HAMMER, MALLET, KNIFE], holds=26)),
    # Seven crew waves, three at a time, so the arena is not over in a minute and
    # a half. The boss's health grows with the difficulty and the fighter's blows
    # do not: crates of guns (12 a shot, 1.7 a punch) keep Insane in reach.
    L(18, "Level 18: the third arena. Twelve waves of a heavy crew, most of them bruisers, thugs and kickers that take long to beat and hurt little, then the third boss; crates drop bananas and guns.", [
        W(3, [("Bruiser", -1.8, -3.5), ("Punk", 0.8, 3)], "Thug Kicker", end=5.5),
        W(3, [("Thug", -1.8, -3.5), ("Kicker", 0.8, 3)], "Bruiser Blade Thug Punk", end=5.5),
        W(3, [("Blade", -1.8, -3.5), ("Bruiser", 0.8, 3)], "Kicker Punk Bruiser Thug", end=5.5),
        W(3, [("Punk", -1.8, -3.5), ("Thug", 0.8, 3)], "Bruiser Kicker Thug Blade", end=5.5),
        W(3, [("Grappler", -1.8, -3.5), ("Punk", 0.8, 3)], "Thug Punk", end=5.5),
        W(3, [("Thug", -1.8, -3.5), ("Kicker", 0.8, 3)], "Bruiser Blade Thug Punk", end=5.5),
        W(3, [("Blade", -1.8, -3.5), ("Bruiser", 0.8, 3)], "Kicker Punk Bruiser Thug", end=5.5),
        W(3, [("Punk", -1.8, -3.5), ("Thug", 0.8, 3)], "Bruiser Kicker Thug Blade", end=5.5),
        W(3, [("Bruiser", -1.8, -3.5), ("Punk", 0.8, 3)], "Thug Kicker", end=5.5),
        W(3, [("Thug", -1.8, -3.5), ("Kicker", 0.8, 3)], "Bruiser Blade Thug Punk", end=5.5),
        W(3, [("Blade", -1.8, -3.5), ("Bruiser", 0.8, 3)], "Kicker Punk Bruiser Thug", end=5.5),
        W(3, [("Punk", -1.8, -3.5), ("Thug", 0.8, 3)], "Bruiser Kicker Thug Blade", end=5.5),
        W(2, [("Boss3", -1.0, 4.5)], "Punk", end=5.5)],
      arms=[(CROWBAR, 3)], drops=crates(40, bananas=65, weapons=[GUN], holds=90), arena=True, start=0.5),

    # ---- the industrial edge: the longest streets ----
    L(19, "Level 19: the works. Five waves past the warehouses.", [
        W(3, "Bruiser Kicker Blade", "Sneak Scavenger Thug Punk", end=10.4),
        W(3, "Grappler Sneak", "Bruiser Blade Kicker Thug", end=23.7),
        W(2, "Scavenger Blade Punk", "Grappler Kicker Sneak Thug Punk", end=37),
        W(2, "Bruiser Grappler", "Blade Scavenger Kicker Punk", end=50.3),
        W(2, "Grappler Scavenger Blade", "Bruiser Kicker Sneak Thug Punk", "Boss3", end=68.3)],
      arms=[(BAT, 5), (WRENCH, 4), (CROWBAR, 4), (HAMMER, 3), (MALLET, 3), (KNIFE, 3), (GUN, 2)],
      drops=crates(27, bananas=80, weapons=[BAT, WRENCH, CROWBAR, HAMMER, MALLET, KNIFE], holds=28)),
    L(20, "Level 20: chimneys and cranes.", [
        W(2, "Blade Grappler Kicker", "Bruiser Sneak Scavenger Thug", end=14.9),
        W(2, "Bruiser Scavenger", "Blade Kicker Grappler Punk Thug", end=33.8),
        W(2, "Grappler Bruiser Punk", "Blade Sneak Kicker Scavenger", end=52.7),
        W(2, "Kicker Sneak Bruiser", "Blade Scavenger Grappler Punk Thug", "Boss2", end=71.6)],
      arms=[(BAT, 5), (WRENCH, 4), (CROWBAR, 4), (HAMMER, 4), (MALLET, 3), (KNIFE, 3), (GUN, 2)],
      drops=crates(30, bananas=70, weapons=[BAT, WRENCH, CROWBAR, HAMMER, MALLET, KNIFE], holds=28)),
    L(21, "Level 21: the rail yard; every kind, well armed.", [
        W(2, "Bruiser Blade Sneak", "Kicker Grappler Scavenger Thug", end=10.4),
        W(3, "Grappler Kicker", "Bruiser Blade Sneak Scavenger Punk Thug", end=23.7),
        W(3, "Scavenger Bruiser Blade", "Kicker Grappler Sneak Thug Thug", end=37),
        W(2, "Sneak Grappler Kicker", "Blade Bruiser Scavenger Punk Thug Punk", end=50.3),
        W(2, "Bruiser Kicker Grappler", "Blade Sneak Scavenger Punk Thug Bruiser", "Boss3", end=70.2)],
      arms=[(BAT, 6), (WRENCH, 5), (CROWBAR, 4), (HAMMER, 4), (MALLET, 3), (KNIFE, 3), (GUN, 2)],
      drops=crates(40, bananas=82, weapons=[BAT, WRENCH, CROWBAR, HAMMER, MALLET, KNIFE, GUN], holds=30)),
    L(22, "Level 22: five waves to the foundry gates.", [
        W(2, "Grappler Blade Kicker", "Bruiser Sneak Scavenger Thug", end=12.1),
        W(2, "Bruiser Sneak", "Blade Kicker Grappler Scavenger Punk", end=27.5),
        W(2, "Scavenger Kicker Blade", "Bruiser Grappler Sneak Thug", end=42.9),
        W(2, "Blade Kicker", "Bruiser Grappler Scavenger Sneak Thug", end=58.3),
        W(2, "Bruiser Blade Scavenger", "Grappler Kicker Sneak Blade Punk Thug", "Boss2", end=73.7)],
      arms=[(BAT, 6), (WRENCH, 5), (CROWBAR, 5), (HAMMER, 4), (MALLET, 4), (KNIFE, 3), (GUN, 2)],
      drops=crates(32, bananas=85, weapons=[BAT, WRENCH, CROWBAR, HAMMER, MALLET, KNIFE, GUN], holds=30)),
    L(23, "Level 23: the longest street, on the way to the last arena.", [
        W(3, "Bruiser Kicker Grappler", "Blade Sneak Scavenger Thug", end=12.8),
        W(3, "Blade Scavenger", "Bruiser Grappler Kicker Sneak Punk", end=29),
        W(3, "Sneak Bruiser Kicker", "Blade Grappler Scavenger Thug", end=45.2),
        W(3, "Kicker Sneak", "Blade Bruiser Grappler Scavenger Thug", end=61.4),
        W(2, "Bruiser Blade Grappler", "Scavenger Kicker Sneak Bruiser Punk Thug", "Boss3", end=77.6)],
      arms=[(BAT, 6), (WRENCH, 5), (CROWBAR, 5), (HAMMER, 5), (MALLET, 4), (KNIFE, 4), (GUN, 3)],
      drops=crates(34, bananas=90, weapons=[BAT, WRENCH, CROWBAR, HAMMER, MALLET, KNIFE, GUN], holds=30)),
    # The bosses one at a time with a heavy crew before each (level 18's), no
    # more than two of them at once, and guns in the crates: two bosses together,
    # or hammers and mallets on offer, won no Insane run; six crew waves before
    # the first boss left Insane at 9 %. Stragglers who come one at a time make
    # the finale the longest level at little cost on Insane; a third boss, guns
    # or knives handed to the crew, or fewer crates each took Insane below 12 %.
    L(24, "Level 24: the finale. Three waves of stragglers who come one at a time, four of a heavy crew, the "
         "first boss, two more waves, then the third boss; crates drop bananas and guns.", [
        STRAGGLERS,
        STRAGGLERS,
        STRAGGLERS,
        W(2, [("Bruiser", -1.8, -3.5), ("Punk", 0.8, 3)], "Thug Kicker", end=5.5),
        W(2, [("Thug", -1.8, -3.5), ("Kicker", 0.8, 3)], "Bruiser Blade Thug Punk", end=5.5),
        W(2, [("Blade", -1.8, -3.5), ("Bruiser", 0.8, 3)], "Kicker Punk Bruiser Thug", end=5.5),
        W(2, [("Punk", -1.8, -3.5), ("Thug", 0.8, 3)], "Bruiser Kicker Thug Blade", end=5.5),
        W(2, [("Boss1", 0.8, 3)], end=5.5),
        W(2, [("Blade", -1.8, -3.5), ("Bruiser", 0.8, 3)], "Kicker Punk Bruiser Thug", end=5.5),
        W(2, [("Punk", -1.8, -3.5), ("Thug", 0.8, 3)], "Bruiser Kicker Thug Blade", end=5.5),
        W(2, [("Boss3", -1.8, -3.5)], end=5.5)],
      arms=[(CROWBAR, 3)], drops=crates(40, bananas=78, weapons=[GUN], holds=100), arena=True, start=0.5),
]


# ---- expanding a row ----


def is_boss(kind):
    return kind.startswith("Boss")


def kinds_ready(assets=generated.ASSETS):
    """The kinds whose template is in assets/Enemies now."""
    folder = os.path.join(assets, "Enemies")
    try:
        return {f[:-5] for f in os.listdir(folder) if f.endswith(".json")}
    except FileNotFoundError:
        return set()


class Kinds:
    """Turns a kind into its template path, a stand-in for a kind not made yet."""

    def __init__(self, ready):
        self.ready = set(ready)
        self.stood_in = {}  # kind -> stand-in, for the notes

    def path(self, kind):
        if kind not in self.ready:
            self.stood_in[kind] = BOSS_STAND_IN if is_boss(kind) else NORMAL_STAND_IN
            kind = self.stood_in[kind]
        return "Enemies/" + kind


def stand(still, end):
    """Still enemies given as kinds only: across the band, a step apart, the last
    just before the end point, so the player meets them all before the camera stops."""
    if not isinstance(still, str):
        return still
    names = kinds(still)
    return [(k, DEPTHS[i % len(DEPTHS)], round(end - 1.0 - STILL_GAP * (len(names) - 1 - i), 2))
            for i, k in enumerate(names)]


def number(v):
    # Whole numbers as the hand-typed designs wrote them: 7, not 7.0.
    return int(v) if float(v).is_integer() else v


def design(row, resolve):
    d = {"type": "LevelDesignScript", "_level": row["n"], "_specialBossScene": row["arena"]}
    bounds = row["bounds"] or (STREET["up"], STREET["down"])
    d["_up"], d["_down"] = bounds
    d["_startPoint"] = row["start"] if row["start"] is not None else STREET["start"]
    if row["arms"]:
        d["_giveWeapons"] = [{"_weapon": w, "_percent": p} for w, p in row["arms"]]
    drops = row["drops"]
    d["_dropPercent"] = drops["percent"]
    if drops["percent"] > 0:
        d["_dropCratefreqSecond"] = drops["every"]
        d["_dropCrate"] = {"_bananaChance": drops["bananas"], "_weapons": drops["weapons"],
                           "_spawnChance": drops["holds"]}
    d["_waves"] = []
    for w in row["waves"]:
        d["_waves"].append({
            "_maxSpawnEnemyCount": w["most"],
            "stillEnemies": [{"_enemy": resolve(k), "_position": [number(x), 0, number(z)]}
                             for k, x, z in stand(w["still"], w["end"])],
            "waweEnemies": [resolve(k) for k in w["enter"]],
            "bossEnemies": [resolve(k) for k in w["boss"]],
            "_endPoint": number(w["end"])})
    return {"comment": row["comment"], "name": "Level%dDesign" % row["n"], "components": [d]}


def build(ready=None):
    """Every level's design by number, and the kinds that were stood in for."""
    kinds_map = Kinds(kinds_ready() if ready is None else ready)
    return {row["n"]: design(row, kinds_map.path) for row in LEVELS}, kinds_map.stood_in


def main():
    designs, stood_in = build()
    out = generated.Outputs("make_levels")
    for n, d in designs.items():
        out.json("Levels/Level%d" % n, d)
    for kind, by in sorted(stood_in.items()):
        print("note: Enemies/%s is not there yet; %s stands in for it" % (kind, by))
    for path in out.finish():
        print("removed " + path)
    print("wrote %d levels" % len(designs))


if __name__ == "__main__":
    main()
