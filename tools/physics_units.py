"""Physics units shared by the content generators.

Every push, jump, throw and pop in the game is a force of amount x step x 13000
held for one physics step, so what it does to a body goes with step^2 / mass.
The masses in the generators are written as they feel at 50 steps per second,
where the pushes were first tuned; the game steps at 60 per second, so each
body gets (50/60)^2 of that mass and every push moves it as tuned.
"""

TUNED_STEPS_PER_SECOND = 50
STEPS_PER_SECOND = 60


def body_mass(tuned):
    """The mass to put on a body whose pushes were tuned with mass `tuned`."""
    return round(tuned * (TUNED_STEPS_PER_SECOND / STEPS_PER_SECOND) ** 2, 4)
