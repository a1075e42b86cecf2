"""The fighters' content: clips, the fighter controller, attack, reaction and grab
sets, the figure and its looks, the fighter templates and the small effect and
pickup templates. `make_all()` makes it all into a Build; its flush writes it
under assets/. Deterministic: the same code always writes the same bytes.

Modules by concern: output (JSON and the collector), math3d, skeleton, poses,
clips (strikes, reactions, actions, grabs, locomotion), moves, controller,
looks, roster, effects; build puts them together.
"""
from .build import Build, make_all, reach_report

__all__ = ["Build", "make_all", "reach_report"]
