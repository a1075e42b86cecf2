#pragma once
// A won level's rank, D to S, from how long it took, how much health it cost
// and the longest run of blows landed. Each counts for part of 100 points:
//   time    40 at par or faster, par / seconds of it beyond; par is 6 s an
//           enemy at Easy's strength, longer as the difficulty makes enemies
//           tougher (x (1 + m) / 2 for its multiplier m);
//   health  40 for no damage, none once one and a half bars were lost
//           (bananas heal, so a level can cost more than one bar);
//   combo   20 for a run of 20 blows or more, a point for each blow.
// The bot, a fair player, takes a B or an A on Normal; an S asks for a quick
// fight, little damage and long runs.
// S from 85 points, A from 70, B from 55, C from 40, D below.
#include <string_view>

struct RankInputs {
    float seconds = 0.0f;
    int enemies = 0;
    float difficultyMultiplier = 1.0f;
    float damageTaken = 0.0f;
    float maximumHealth = 1.0f;
    int longestCombo = 0;
};

struct RankScore {
    int time = 0, health = 0, combo = 0;
    int total = 0;
    int rank = 1;  // 1 D, 2 C, 3 B, 4 A, 5 S
};

RankScore ScoreRank(const RankInputs& in);
// "D" to "S" for 1 to 5, "" for anything else (no rank yet).
std::string_view RankLetter(int rank);

// How the blows of a level make combos: each one landed within kComboGap
// seconds of the one before carries the run on; a blow taken ends it.
class ComboCounter {
public:
    static constexpr double kComboGap = 2.0;
    void Landed(double now);
    void Hurt() { run_ = 0; }
    int longest() const { return longest_; }

private:
    int run_ = 0;
    int longest_ = 0;
    double last_ = 0.0;
};
