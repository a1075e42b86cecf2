#!/usr/bin/env python3
"""Checks of the orange economy (tools/economy.py): the budget formula against the
game's, the prices against what 24 wins on Normal earn, and the content list.

    python3 -m unittest tools/test_economy.py
"""
import copy
import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import economy  # noqa: E402
import list_content  # noqa: E402

EASY, NORMAL, HARD, INSANE = range(4)


class TheBudgetIsTheGames(unittest.TestCase):
    def test_known_budgets(self):
        for difficulty, level, budget in [(EASY, 1, 20), (NORMAL, 1, 30), (NORMAL, 2, 31), (NORMAL, 3, 33),
                                          (NORMAL, 24, 64), (HARD, 24, 86), (INSANE, 24, 129)]:
            with self.subTest(difficulty=difficulty, level=level):
                self.assertEqual(economy.budget(difficulty, level), budget)

    def test_the_measured_runs_report_the_same_budgets(self):
        # The game printed these itself: the mirror of its formula must agree at every level.
        runs = economy.measured()
        self.assertEqual(sorted(runs), list(range(1, economy.CITY_TOTAL_LEVEL + 1)))
        for level, r in runs.items():
            with self.subTest(level=level):
                self.assertEqual(r["budget"], economy.budget(NORMAL, level))
                self.assertEqual(len(r["collected"]), r["won"])

    def test_a_level_never_won_counts_its_budget_at_the_share_of_the_wins(self):
        runs = {1: {"won": 2, "collected_mean": 27.0}, 2: {"won": 0, "collected_mean": None},
                3: {"won": 1, "collected_mean": 33.0}}
        share = (27.0 * 2 + 33.0) / (30 * 2 + 33)
        self.assertAlmostEqual(economy.income(2, runs), 31 * share)
        self.assertEqual(economy.income(3, runs), 33.0)
        # Nothing measured at all: the budget and the boxes' mean.
        self.assertEqual(economy.income(2, {}), 31 + economy.breakable_expected())


class ThePricesMatchTheIncome(unittest.TestCase):
    """After winning levels 1..n once on Normal the wins pay for about n upgrade steps
    (within 30 % of n, or one step), one fighter's full bars cost at most what 24 wins
    earn, a second fighter is affordable with the starting gift by level 8, two of them
    and all the stages within the 24 levels, and each stage by the win of the level
    before it."""

    def test_the_content_holds(self):
        self.assertEqual(economy.problems(), [])

    def test_prices_that_break_the_plan_are_caught(self):
        base = economy.fighters(), economy.stages()

        def cheap_steps(fighters, stages):
            for f in fighters:
                f["upgrades"] = {k: 10 for k in f["upgrades"]}

        def old_fighter_prices(fighters, stages):
            for f, price in zip(fighters, [0, 1500, 2500, 2000]):
                f["price"] = price

        def dear_steps(fighters, stages):
            fighters[2]["upgrades"] = {k: 80 for k in fighters[2]["upgrades"]}

        def old_stage_prices(fighters, stages):
            stages[:] = [(name, 300 * i) for i, (name, _) in enumerate(stages)]

        def paid_first_stage(fighters, stages):
            stages[0] = (stages[0][0], 15)

        def one_dear_stage(fighters, stages):
            stages[1] = (stages[1][0], 200)

        for change, expected in [(cheap_steps, "pay for"), (old_fighter_prices, "costs 2500"),
                                 (old_fighter_prices, "no second fighter"), (dear_steps, "Bruno: the full bars"),
                                 (old_stage_prices, "all stages cost"), (paid_first_stage, "the first stage"),
                                 (one_dear_stage, "Harbour: costs 200")]:
            with self.subTest(change=change.__name__, expected=expected):
                fighters, stages = copy.deepcopy(base)
                change(fighters, stages)
                found = economy.problems(fighters, stages)
                self.assertTrue(any(expected in p for p in found), found)


class TheContentListIsCurrent(unittest.TestCase):
    def test_docs_content_md_is_what_list_content_writes(self):
        with open(list_content.DOC) as fh:
            self.assertEqual(fh.read(), list_content.build(),
                             "docs/content.md is stale: run python3 tools/list_content.py")


if __name__ == "__main__":
    unittest.main()
