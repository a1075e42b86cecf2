// The fighter's set-up, frame ticks, guards, walking, turning and jumping.
#include <gtest/gtest.h>

#include <map>

#include "FighterFixture.h"
#include "level/Config.h"
#include "level/DataFunctions.h"
#include "platform/animation/Animator.h"
#include "platform/core/Input.h"

namespace pulp::test {
namespace {

// Checks the fighter's basic rules: facing and layers at the start, statistics from upgrades, the
// guards for each state, walking, turning, stage limits and voice prefixes. Each test calls Stage
// itself, which leaves room to save data before the player exists, and calls Settle where the
// fighter should be at rest. The tests then force fields such as _state, _rot or _direction and
// mostly call the method under test directly, so the outcome follows from those values rather than
// from play. This first test covers what a newly staged pair of fighters looks like.
TEST_F(FighterTest, SetUpFacesThePlayerRightAndEnemiesLeft) {
    Stage();
    CharacterControl* enemy = SpawnEnemy("Enemies/TestGrunt", {0, 0, 3});
    EXPECT_EQ(player->_direction, 1);
    EXPECT_FLOAT_EQ(player->_rot, 0.0f);
    EXPECT_EQ(enemy->_direction, -1);
    EXPECT_FLOAT_EQ(enemy->_rot, 180.0f);
    EXPECT_EQ(player->EnemyLayer, NameToLayer("Enemy"));
    EXPECT_EQ(enemy->EnemyLayer, NameToLayer("Player"));
    // The mask is wider than EnemyLayer: it also holds the bit for destroyable objects, so an
    // enemy's blows can reach those as well as the player.
    EXPECT_EQ(enemy->HitLayerMask, MaskOf(NameToLayer("Player")) | MaskOf(NameToLayer("DestroyableObject")));
    EXPECT_FALSE(enemy->_enemyControl->_name.empty());  // a random name when the template has none
    ASSERT_NE(player->_ShadowTransform, nullptr);
    // Without a parent the shadow does not inherit the fighter's moves or turns; it has to be
    // placed separately.
    EXPECT_EQ(player->_ShadowTransform->parent(), nullptr);
    for (Object* effect : {player->HitEffect, player->DefendEffect, player->DustEffectJump, player->DustEffectLand}) {
        ASSERT_NE(effect, nullptr);
        EXPECT_FALSE(effect->activeSelf());
    }
    EXPECT_FALSE(player->_dontRun);
}

TEST_F(FighterTest, UpgradesBecomeThePlayersStatistics) {
    // 3 health upgrades on base 25 give 26.5; punch and kick 6 give 2 and 3.
    const int id = 3;
    // Saved under the id that the player is given below; AwakeProc must find it there when it
    // works out the health.
    DataFunctions::SaveData(Config::HealthUpgradeKey(id), 3);
    Stage();
    playerControl->_punchPower = playerControl->_kickPower = 6.0f;
    playerControl->_health = 25.0f;
    playerControl->_id = id;
    // Changing the base values has no effect on the statistics until they are derived again, so
    // the set-up is run a second time.
    player->AwakeProc();
    EXPECT_FLOAT_EQ(playerControl->_healthU, 26.5f);
    EXPECT_FLOAT_EQ(player->_maximumHealth, 26.5f);
    EXPECT_FLOAT_EQ(player->_currentHealth, 26.5f);
    EXPECT_FLOAT_EQ(player->_punchDamage, 2.0f);
    EXPECT_FLOAT_EQ(player->_kickDamage, 3.0f);
    // Halfway between the punch's 2 and the kick's 3.
    EXPECT_FLOAT_EQ(player->_grabDamage, 2.5f);
}

TEST_F(FighterTest, GroundDistanceIsTheRayFromJustAboveTheFeet) {
    Stage();
    Settle();
    // A standing fighter reads 0.2 and not 0, because the ray starts above the feet. Height limits
    // have to allow for that offset.
    EXPECT_NEAR(player->DistanceToGround(), 0.2f, 0.03f);
    player->object().SetPosition({0, 50, 0});  // nothing within 10 below
    // A ray that finds nothing gives 0, less than the 0.2 of a standing fighter, so a small
    // distance alone does not prove that there is ground below.
    EXPECT_FLOAT_EQ(player->DistanceToGround(), 0.0f);
}

// One row per state: which guards refuse the action.
struct GuardRow {
    AnimStates state;
    // True means refused. The rows below fill these by position, so a change of order here must be
    // made in every row.
    bool move, rotate, attack, jump, grab, defence, eskiv;
};

TEST_F(FighterTest, GuardTable) {
    Stage();
    Settle();
    using S = AnimStates;
    // Some rows are easy to break: ATTACK refuses walking but allows a further attack, which is
    // how combos chain; JUMP and AIR allow an attack but no second jump; HIT refuses everything
    // except a dodge.
    const GuardRow rows[] = {
        {S::IDLE, false, false, false, false, false, false, false},
        {S::JUMP, false, false, false, true, true, true, true},
        {S::AIR, false, false, false, true, true, true, true},
        {S::HIT, true, true, true, true, true, true, false},
        {S::KNOCKINGDOWN, true, true, true, true, true, true, true},
        {S::KNOCKDOWN, true, true, true, true, true, true, true},
        {S::STANDINGUP, true, true, true, true, true, true, true},
        {S::ATTACK, true, false, false, false, false, true, false},
        {S::JUMPATTACK, false, false, true, true, true, true, true},
        {S::PICK, true, true, false, true, true, true, true},
        {S::GRAB, true, true, false, false, false, false, false},
        {S::GRABBED, true, true, true, true, true, false, false},
        {S::DEFENCE, true, true, false, true, false, false, false},
        {S::DEATH, true, true, true, true, true, true, true},
        {S::LIFT, true, true, true, true, true, true, true},
        {S::POWERINGUP, false, false, false, false, false, false, false},
    };
    for (const GuardRow& r : rows) {
        player->_state = r.state;
        const char* name = EnumToString(r.state).data();
        EXPECT_EQ(player->CantMove(), r.move) << name;
        EXPECT_EQ(player->CantRotate(), r.rotate) << name;
        EXPECT_EQ(player->CantAttack(), r.attack) << name;
        EXPECT_EQ(player->CantJump(), r.jump) << name;
        EXPECT_EQ(player->CantGrab(), r.grab) << name;
        EXPECT_EQ(player->CantDefence(), r.defence) << name;
        EXPECT_EQ(player->CantEskiv(), r.eskiv) << name;
    }
    // The extra conditions.
    player->_state = S::IDLE;
    // IDLE refuses nothing in the table, so every refusal from here on comes from the one
    // condition just set. Each flag is cleared before the next is tried.
    player->_attackLock = true;
    EXPECT_TRUE(player->CantAttack());
    EXPECT_TRUE(player->CantGrab());
    player->_attackLock = false;
    player->_lifting = true;
    EXPECT_TRUE(player->CantJump());
    EXPECT_TRUE(player->CantDefence());
    player->_lifting = false;
    player->object().SetPosition({0, 0.45f, 0});  // 0.65 above the ground
    EXPECT_TRUE(player->CantJump());
}

TEST_F(FighterTest, TheAttackLockSurvivesTheFrameTickOnlyInAttackPickAndLift) {
    Stage();
    Settle();
    player->_dontRun = true;  // keep the controller out of it
    for (AnimStates s : {AnimStates::ATTACK, AnimStates::PICK, AnimStates::LIFT, AnimStates::HIT, AnimStates::IDLE}) {
        player->_dontRun = false;
        player->_state = s;
        // Both flags are raised again for each state, since an earlier tick may have cleared them.
        // The tick has to keep both or drop both.
        player->_attackLock = true;
        player->_backAttack = true;
        player->OnFrame();
        const bool kept = s == AnimStates::ATTACK || s == AnimStates::PICK || s == AnimStates::LIFT;
        EXPECT_EQ(player->_attackLock, kept) << EnumToString(s);
        EXPECT_EQ(player->_backAttack, kept) << EnumToString(s);
    }
}

TEST_F(FighterTest, ToIdleLeavesJumpsFallsAndHoldsAloneAndKillsTheSpent) {
    Stage();
    Settle();
    // A return to idle that arrives in one of these states must change nothing, or it would cut a
    // fall, a hold or a jump short, or bring the dead back.
    for (AnimStates s : {AnimStates::KNOCKINGDOWN, AnimStates::GRABBED, AnimStates::JUMP, AnimStates::DEATH}) {
        player->_state = s;
        player->ToIDLE();
        EXPECT_EQ(player->_state, s);
    }
    player->_state = AnimStates::HIT;
    player->ToIDLE();
    EXPECT_EQ(player->_state, AnimStates::IDLE);
    player->_state = AnimStates::HIT;
    // With no health left, the same call that would end the reaction leads to DEATH instead of
    // IDLE.
    player->_currentHealth = 0.0f;
    player->ToIDLE();
    EXPECT_EQ(player->_state, AnimStates::DEATH);
    EXPECT_EQ(player->_currentHealth, 0.0f);
}

TEST_F(FighterTest, WalkingSpeedAndTheHalfStick) {
    // Half stick right: 1.25 units per second, 1.5 in power-up mode; stick up walks to -x.
    const struct {
        // The x input is depth and is negated, so 1 gives -2.5; the z input runs along the stage
        // and keeps its sign. Full speed is 2.5, half stick gives 1.25, and the multiplier of 1.2
        // makes that 1.5.
        Vec3 axis;
        float multiplier;
        Vec3 perSecond;
    } cases[] = {{{0, 0, 0.5f}, 1.0f, {0, 0, 1.25f}},
                 {{0, 0, 0.5f}, 1.2f, {0, 0, 1.5f}},
                 {{1.0f, 0, 0}, 1.0f, {-2.5f, 0, 0}},
                 {{0, 0, -1.0f}, 1.0f, {0, 0, -2.5f}}};
    Stage();
    Settle();
    for (const auto& c : cases) {
        player->_powerUpSpeedMultiplyer = c.multiplier;
        const Vec3 before = player->object().position();
        player->Movement(c.axis);
        // Movement is called outside a tick and uses the last frame's length, so dividing by the
        // same value gives units per second whatever that length was.
        const Vec3 moved = (player->object().position() - before) / engine.time().deltaTime;
        EXPECT_NEAR(moved.x, c.perSecond.x, 1e-3f);
        EXPECT_NEAR(moved.z, c.perSecond.z, 1e-3f);
        EXPECT_NEAR(moved.y, 0.0f, 1e-6f);
    }
    player->_state = AnimStates::DEFENCE;
    const Vec3 before = player->object().position();
    player->Movement({0, 0, 1});
    EXPECT_EQ(player->object().position(), before);
}

TEST_F(FighterTest, TurningEasesByRotSpeedTimesFrameTime) {
    Stage();
    Settle();
    // 10 per second at 0.02 s covers 20 % of what is left; at 0.1 s it snaps.
    for (const auto& [frameTime, expected] : std::map<float, float>{{0.02f, 36.0f}, {0.1f, 180.0f}, {0.25f, 180.0f}}) {
        player->_rot = 0.0f;
        player->_direction = -1;
        player->_state = AnimStates::IDLE;
        engine.Step(frameTime);  // a tick of that length; the controller's own turn follows the stick (none)
        // The tick was only needed for its frame time and may have turned the fighter, so the half
        // turn is set up again.
        player->_rot = 0.0f;
        player->_direction = -1;
        player->LookatDirection();
        // Of the 180 degrees left, 10 * 0.02 = 0.2 gives 36. At 0.25 s the factor would be 2.5,
        // but it is capped at 1, so the turn does not overshoot.
        EXPECT_NEAR(player->_rot, expected, 1e-3f) << frameTime;
        EXPECT_NEAR(player->_animatorTransform->eulerAngles().y, expected, 1e-2f) << frameTime;
    }
    player->_state = AnimStates::ATTACK;  // turning is allowed while attacking
    player->_rot = 0.0f;
    player->LookatDirection();
    EXPECT_GT(player->_rot, 0.0f);
    player->_state = AnimStates::DEFENCE;
    player->_rot = 0.0f;
    player->LookatDirection();
    EXPECT_EQ(player->_rot, 0.0f);
}

TEST_F(FighterTest, ClampingKeepsFightersOnTheStageOnlyOnceItIsOn) {
    Stage();
    CharacterControl* enemy = SpawnEnemy("Enemies/TestGrunt", {0, 0, 3});
    enemy->_stayInStage = true;
    Settle();
    // _up and _down limit x, the depth; _left and _right limit z, the length of the stage.
    manager->_up = -2.0f;
    manager->_down = 2.0f;
    manager->_left = -5.0f;
    manager->_right = 5.0f;
    auto place = [&](CharacterControl* f, Vec3 p) {
        f->object().SetPosition(p);
        // The clamp is applied in the late tick, so running only that one shows it without any
        // walking in between.
        f->OnLateFrame();
        return f->object().position();
    };
    manager->_clampCharacterPositions = false;
    EXPECT_EQ(place(player, {9, 0, 9}), Vec3(9, 0, 9));
    manager->_clampCharacterPositions = true;
    // Depth 9 is cut to 2 and length 9 to 5, while the height of 0.5 passes through, so a jump is
    // not flattened.
    EXPECT_EQ(place(player, {9, 0.5f, 9}), Vec3(2, 0.5f, 5));
    EXPECT_EQ(place(player, {-9, 0, -9}), Vec3(-2, 0, -5));
    EXPECT_EQ(place(enemy, {0, 0, 9}), Vec3(0, 0, 4));     // enemies stay one unit inside
    EXPECT_EQ(place(enemy, {0, 0, -9}), Vec3(0, 0, -4));
    enemy->_stayInStage = false;
    EXPECT_EQ(place(enemy, {3, 0, 9}), Vec3(2, 0, 9));     // depth only
}

TEST_F(FighterTest, FemaleVoicesCarryTheirPrefix) {
    Stage();
    CharacterControl* punk = SpawnEnemy("Enemies/TestLady", {0, 0, 3});
    EXPECT_EQ(punk->_cinsiyet, cinsiyet::Female);
    EXPECT_EQ(punk->_femalePrefix, "F");
    // The player covers the other case: an empty prefix, which leaves a name unchanged when put in
    // front of it.
    EXPECT_EQ(player->_femalePrefix, "");
}

}  // namespace
}  // namespace pulp::test
