// A won level's rank: its three parts, the thresholds between letters, and
// how blows make combos.
#include <gtest/gtest.h>

#include "level/LevelRank.h"

namespace {

// Ten enemies at Easy's strength: par is 60 s.
RankInputs Won(float seconds, float damage, int combo, float multiplier = 1.0f) {
    RankInputs in;
    in.seconds = seconds;
    in.enemies = 10;
    in.difficultyMultiplier = multiplier;
    in.damageTaken = damage;
    in.maximumHealth = 20.0f;
    in.longestCombo = combo;
    return in;
}

TEST(LevelRankTest, EachPartAndEachThresholdBetweenLetters) {
    const struct {
        const char* name;
        RankInputs in;
        int time, health, combo;
        const char* letter;
    } cases[] = {
        {"flawless", Won(30, 0, 25), 40, 40, 20, "S"},
        {"one blow short of S", Won(30, 0, 4), 40, 40, 4, "A"},
        {"just S", Won(30, 0, 5), 40, 40, 5, "S"},
        {"at par, half a bar lost", Won(60, 10, 20), 40, 26, 20, "S"},
        {"twice par", Won(120, 0, 0), 20, 40, 0, "B"},
        {"just C: no health left, fast", Won(10, 30, 0), 40, 0, 0, "C"},
        {"just D: a hair over par", Won(60.8f, 30, 0), 39, 0, 0, "D"},
        {"more lost than a bar holds, bananas between", Won(10, 55, 10), 40, 0, 10, "C"},
        {"Insane's par is twice Easy's", Won(120, 0, 0, 3.0f), 40, 40, 0, "A"},
        {"no time at all still scores", Won(0, 0, 0), 40, 40, 0, "A"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const RankScore s = ScoreRank(c.in);
        EXPECT_EQ(s.time, c.time);
        EXPECT_EQ(s.health, c.health);
        EXPECT_EQ(s.combo, c.combo);
        EXPECT_EQ(s.total, c.time + c.health + c.combo);
        EXPECT_EQ(RankLetter(s.rank), c.letter);
    }
    EXPECT_EQ(RankLetter(0), "") << "no rank yet";
    EXPECT_EQ(RankLetter(6), "");
}

TEST(LevelRankTest, BlowsCloseTogetherMakeAComboThatAGapOrABlowTakenEnds) {
    ComboCounter c;
    for (double t : {0.0, 1.0, 2.9, 4.8}) c.Landed(t);  // each within two seconds of the last
    EXPECT_EQ(c.longest(), 4);
    c.Landed(7.0);  // a pause: a new run
    c.Landed(8.0);
    c.Hurt();
    c.Landed(8.5);  // after a blow taken: a new run
    EXPECT_EQ(c.longest(), 4) << "the longest run stays";
    for (double t : {9.0, 9.5, 10.0, 10.5}) c.Landed(t);
    EXPECT_EQ(c.longest(), 5);
}

}  // namespace
