#pragma once
// A fingerprint of the game's state: every fighter's position, health and
// state, folded once per game second into one running hash. Two runs that
// print the same hash played the same game, not just the same ending.
#include <cstdint>
#include <string>
#include <vector>

class CharacterControl;

namespace pulp {

class Scene;

class StateHash {
public:
    // Folds the scene in when a new second of ticks has begun.
    void AfterTick(const Scene& scene, std::int64_t tick);
    std::string hex() const;
    std::uint64_t value() const { return hash_; }
    // The state of this moment alone.
    static std::uint64_t Of(const Scene& scene);

private:
    static std::uint64_t Of(const std::vector<CharacterControl*>& fighters);

    std::uint64_t hash_ = 14695981039346656037ull;
    // The fighters last found and the scene members they were found among:
    // walking every component once a second cost more than the rest of the hash.
    std::vector<CharacterControl*> fighters_;
    std::uint64_t fightersScene_ = 0, fightersVersion_ = 0;
};

}  // namespace pulp
