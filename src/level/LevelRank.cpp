/*
 * Scores a won level and counts its combos; ScoreRank keeps no state, while ComboCounter carries
 * the run between blows.
 */
#include "level/LevelRank.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {
constexpr float kParPerEnemy = 6.0f;   // seconds, at Easy's strength
constexpr float kHealthBars = 1.5f;    // bars lost for no health points
constexpr int kFullCombo = 20;
constexpr std::array<int, 4> kFrom = {40, 55, 70, 85};  // C, B, A, S
}  // namespace

RankScore ScoreRank(const RankInputs& in) {
    RankScore s;
    // Five enemies at multiplier 1.5 give 6 * 5 * 2.5 * 0.5 = 37.5 s; taking 50 s then scores 30.
    const float par = kParPerEnemy * static_cast<float>(std::max(in.enemies, 1)) * (1.0f + in.difficultyMultiplier) * 0.5f;
    s.time = in.seconds <= par ? 40 : static_cast<int>(std::floor(40.0f * par / in.seconds));
    const float bars = in.maximumHealth > 0.0f ? std::max(in.damageTaken, 0.0f) / in.maximumHealth : kHealthBars;
    s.health = static_cast<int>(std::floor(40.0f * std::clamp(1.0f - bars / kHealthBars, 0.0f, 1.0f)));
    // Multiplies before dividing, since integer division first would drop every run below 20 to 0.
    s.combo = 20 * std::clamp(in.longestCombo, 0, kFullCombo) / kFullCombo;
    s.total = s.time + s.health + s.combo;
    // A total of 72 reaches 40, 55 and 70, so the rank is 1 + 3 = 4, an A.
    s.rank = 1 + static_cast<int>(std::count_if(kFrom.begin(), kFrom.end(), [&](int from) { return s.total >= from; }));
    return s;
}

std::string_view RankLetter(int rank) {
    static constexpr std::array<std::string_view, 5> kLetters = {"D", "C", "B", "A", "S"};
    return rank >= 1 && rank <= 5 ? kLetters[rank - 1] : std::string_view();
}

void ComboCounter::Landed(double now) {
    run_ = run_ > 0 && now - last_ <= kComboGap ? run_ + 1 : 1;
    last_ = now;
    longest_ = std::max(longest_, run_);
}
