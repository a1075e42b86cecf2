"""The small effect templates (shadow, sparks, dust, the power-up glow) and the orange pickup."""
from physics_units import body_mass


def burst(**kw):
    p = {"type": "ParticleBurst"}
    p.update(kw)
    return p


def effects(b):
    b.write("materials/effects/Shadow", {"baseColor": [0, 0, 0, 0.72], "transparent": True, "unlit": True, "softness": 1})
    b.write("materials/effects/PowerGlow", {"baseColor": [1, 0.55, 0.1, 0.5], "emissive": [1, 0.45, 0.05],
                                          "transparent": True, "unlit": True, "softness": 1})
    b.write("materials/effects/OrangePeel", {"baseColor": [1, 0.55, 0.05, 1]})
    b.write("materials/effects/Leaf", {"baseColor": [0.2, 0.6, 0.15, 1]})
    b.write("Shadow", {"comment": "A fighter's blob shadow: a soft dark disc laid on the ground, nothing to collide with.",
                     "name": "Shadow",
                     "components": [{"type": "MeshRenderer", "mesh": "Disc", "size": [1.1, 1, 0.9],
                                     "material": "materials/effects/Shadow"}]})
    b.write("HitEffect", {"comment": "The spark of a blow landing: a hot burst with a white flash at its heart.",
                        "name": "HitEffect",
                        "components": [
                            burst(count=22, speed=4.5, speedJitter=0.6, lifetime=0.25,
                                                                 lifetimeJitter=0.4, size=0.1, endSize=0.02,
                                                                 color=[1, 0.95, 0.6, 1], endColor=[1, 0.45, 0.05, 0],
                                                                 spread=180, drag=5, additive=True),
                            {"type": "DeactivateMe", "LifeTime": 0.4}],
                        "children": [{"name": "Flash", "components": [
                            burst(count=3, speed=0.3, lifetime=0.1, lifetimeJitter=0.2, size=0.45, endSize=0.15,
                                  color=[1, 1, 1, 1], endColor=[1, 0.85, 0.5, 0], additive=True)]}]})
    b.write("DefendEffect", {"comment": "A blow stopped by the guard: a cold blue-white flash and a ring of sparks.",
                           "name": "DefendEffect",
                           "components": [
                               burst(count=16, speed=2.6, speedJitter=0.3, lifetime=0.3, size=0.12, endSize=0.0,
                                     color=[0.8, 0.92, 1, 1], endColor=[0.3, 0.5, 1, 0], direction=[0, 0, 1],
                                     spread=100, drag=4, additive=True),
                               {"type": "DeactivateMe", "LifeTime": 0.4}],
                           "children": [{"name": "Flash", "components": [
                               burst(count=2, speed=0.2, lifetime=0.14, size=0.5, endSize=0.2,
                                     color=[0.85, 0.95, 1, 0.9], endColor=[0.4, 0.6, 1, 0], additive=True)]}]})
    b.write("DustEffectJump", {"comment": "Grey dust kicked up at take-off.", "name": "DustEffectJump",
                             "components": [
                                 burst(count=10, speed=1.2, speedJitter=0.5, lifetime=0.55, lifetimeJitter=0.3,
                                       size=0.18, endSize=0.4, color=[0.62, 0.6, 0.56, 0.7], endColor=[0.62, 0.6, 0.56, 0],
                                       spread=80, gravity=-0.4, drag=3),
                                 {"type": "DeactivateMe", "LifeTime": 0.7}]})
    b.write("DustEffectLand", {"comment": "A wider grey puff where a fighter lands or hits the floor.", "name": "DustEffectLand",
                             "components": [
                                 burst(count=16, speed=1.8, speedJitter=0.5, lifetime=0.7, lifetimeJitter=0.3,
                                       size=0.22, endSize=0.55, color=[0.6, 0.58, 0.55, 0.75], endColor=[0.6, 0.58, 0.55, 0],
                                       spread=88, gravity=-0.3, drag=3.5),
                                 {"type": "DeactivateMe", "LifeTime": 0.9}]})
    b.write("PowerUpEffect", {"comment": "The power-up glow on a fist, on for as long as the mode lasts. The fighter "
                                       "shrinks it to a twentieth of the hand holder's scale, so the orb is drawn at "
                                       "twenty times its size; particles are in world units and need no such care.",
                            "name": "PowerUpEffect",
                            "components": [
                                burst(count=6, speed=0.7, speedJitter=0.5, lifetime=0.35, size=0.1, endSize=0.0,
                                      color=[1, 0.65, 0.15, 1], endColor=[1, 0.2, 0, 0], spread=60, gravity=-1.5,
                                      additive=True, loopInterval=0.12)],
                            "children": [{"name": "Glow", "components": [
                                {"type": "MeshRenderer", "mesh": "Sphere", "size": [4, 4, 4],
                                 "material": "materials/effects/PowerGlow"}]}]})
    b.write("Orange", {"comment": "The orange pickup: the fruit is child 0, the sparkle shown on collection child 1. Heavy enough that its pop lifts it under a metre.",
                     "name": "Orange", "layer": "Item",
                     # Turning drag stops it rolling: a rolling fruit is too fast to sleep.
                     "components": [{"type": "Rigidbody", "mass": body_mass(2.0), "drag": 0.3, "angularDrag": 2},
                                    {"type": "SphereCollider", "radius": 0.15},
                                    {"type": "Orange", "_pickUpRange": 1.5}],
                     "children": [
                         {"name": "Fruit", "components": [{"type": "MeshRenderer", "mesh": "Sphere", "size": [0.3, 0.28, 0.3],
                                                           "material": "materials/effects/OrangePeel"}],
                          "children": [{"name": "Leaf", "position": [0.02, 0.15, 0], "rotation": [0, 30, 20],
                                        "components": [{"type": "MeshRenderer", "mesh": "Box", "size": [0.05, 0.015, 0.1],
                                                        "material": "materials/effects/Leaf"}]}]},
                         {"name": "Sparkle", "components": [
                             burst(count=14, speed=1.6, speedJitter=0.5, lifetime=0.5, size=0.09, endSize=0.0,
                                   color=[1, 0.9, 0.4, 1], endColor=[1, 0.55, 0.05, 0], spread=70, gravity=1.5,
                                   additive=True),
                             {"type": "DeactivateMe", "LifeTime": 0.6}]}]})

