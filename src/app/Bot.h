#pragma once
// A bot for the player's side. It drives the same virtual controls a person
// uses: walks to the nearest enemy, lines up in depth, strikes in combos,
// grabs now and then, lifts scenery in its way and throws it, guards now
// and then, jumps out of a crowd, and walks on when a wave is cleared. It is the opponent the enemy brains are tuned against and the
// driver of the long-run tests.
#include <cstdint>

#include "platform/core/Random.h"
#include "platform/core/Scene.h"

class BreakableObj;
class GamePlayManager;

namespace pulp {

class Engine;
class Scene;

// The skill the levels are balanced against: a fair player, who reacts a
// little late and fumbles a combo now and then.
inline constexpr float kBotSkill = 0.5f;

class Bot {
public:
    // skill 1: decides every tick and strikes at once; lower: decides less
    // often (holding its course between) and presses more slowly.
    // A negative skill takes kBotSkill.
    explicit Bot(std::uint64_t seed, float skill = kBotSkill)
        : random_(seed ^ 0xB07B07ull),
          skill_(skill < 0.0f ? kBotSkill : skill),
          reactTicks_(1 + static_cast<int>((1.0f - skill_) * 10.0f + 0.5f)) {}
    // Sets the controls for the coming tick.
    void Drive(Engine& engine);

private:
    // An end panel is up: takes the choice a player would. True while one is.
    bool PlayThroughPanels(Engine& engine, GamePlayManager& manager);
    // Seconds until the next strike: a less skilled hand is slower between presses.
    float PressGap() { return random_.Range(0.18f, 0.3f) * (2.0f - skill_); }
    float panelSeconds_ = 0.0f;  // real seconds the panel has been up
    Random random_;  // its own, so the bot's choices do not shift the game's rolls
    float skill_ = kBotSkill;
    int reactTicks_ = 1;  // ticks between two decisions
    int sinceDecision_ = 0;
    float nextPress_ = 0.0f;   // game seconds until the next strike may be pressed
    float guardLeft_ = 0.0f;   // game seconds the guard stays up
    float jumpCooldown_ = 0.0f;
    int comboStep_ = 0;
    int grabStrikes_ = 0;      // strikes pressed in the hold now running
    float liftLook_ = 0.0f;    // game seconds until it looks for scenery to carry again
    ComponentHandle<BreakableObj> liftTarget_;
    // The level being played, looked up once per scene.
    std::uint64_t sceneSerial_ = 0;
    GamePlayManager* manager_ = nullptr;
};

}  // namespace pulp
