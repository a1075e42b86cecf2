// The enemy's brain: waking up, walking in, the combat lock and when it may strike.
#include <gtest/gtest.h>

#include "fighters/FighterFixture.h"
#include "platform/animation/Animator.h"

namespace pulp::test {
namespace {

// Sets one grunt against the fixture's player and checks when it wakes, where it walks and when it
// refuses to strike. SetUp stages the player, spawns the enemy six units along +z, lets both
// settle and then turns position clamping off, so the tests can place fighters freely. The tests
// overwrite the brain's tuning fields, then step frames or call a method directly, and read back
// the state, position and animator values.
class EnemyControlTest : public FighterTest {
protected:
    void SetUp() override {
        Stage();
        enemy = SpawnEnemy("Enemies/TestGrunt", {0, 0, 6});
        brain = enemy->_enemyControl;
        Settle();
        manager->_clampCharacterPositions = false;
    }
    CharacterControl* enemy = nullptr;
    EnemyControl* brain = nullptr;
};

TEST_F(EnemyControlTest, SleepsUntilThePlayerComesWithinSight) {
    brain->_iSaw = false;
    brain->_seeDistance = 5.0f;
    enemy->object().SetPosition({0, 0, 7});
    Frames(30);
    EXPECT_FALSE(brain->_iSaw);
    EXPECT_NEAR(enemy->object().position().z, 7.0f, 1e-3f);
    // The gap is now 7 - 2.5 = 4.5, just inside the sight distance of 5.
    player->object().SetPosition({0, 0, 2.5f});
    Frames(2);
    EXPECT_TRUE(brain->_iSaw);
    Frames(30);
    EXPECT_LT(enemy->object().position().z, 6.9f);  // walking in
    EXPECT_GT(enemy->_animator->GetFloat("Speed"), 0.5f);
}

TEST_F(EnemyControlTest, WithNoAttackChanceItOnlyWalks) {
    brain->_attackFreq = 0;
    brain->_iSaw = true;
    for (int i = 0; i < 300; ++i) {
        Frames(1);
        // Checked after each frame, because an attack that began and ended between two samples
        // would otherwise be missed.
        ASSERT_NE(enemy->_state, AnimStates::ATTACK) << i;
    }
    // It stood where it stops, in front of the player on its own side.
    EXPECT_NEAR(enemy->object().position().z - player->object().position().z, brain->_stopDistance, 0.1f);
}

TEST_F(EnemyControlTest, EveryReturnToIdleReseedsAndLocksCombatForItsRate) {
    brain->_combatRate = {1.0f, 3.0f};
    brain->_iSaw = false;  // asleep, so nothing else reseeds it meanwhile
    brain->_seeDistance = 0.0f;
    // The stop distance and walking speed are drawn anew each time, so one round could fall inside
    // the range by luck.
    for (int i = 0; i < 20; ++i) {
        enemy->_state = AnimStates::HIT;
        brain->_dontMove = true;
        enemy->ToIDLE();
        EXPECT_TRUE(brain->_combatLock);
        EXPECT_GE(brain->_stopDistance, 0.75f);
        EXPECT_LE(brain->_stopDistance, 1.5f);
        EXPECT_GE(brain->_moveSpeed, enemy->_speed - 0.3f);
        EXPECT_LE(brain->_moveSpeed, enemy->_speed + 0.3f);
    }
    // At 60 frames a second, 59 frames stop just short of the shortest lock of 1 s; 122 more make
    // 181, just past the longest of 3 s.
    Frames(59);
    EXPECT_TRUE(brain->_combatLock);  // at least a second
    Frames(60 * 2 + 2);
    EXPECT_FALSE(brain->_combatLock);  // at most three
}

TEST_F(EnemyControlTest, WhenItMayNotStrike) {
    brain->_attackFreq = 100;
    brain->_combatLock = false;
    // The air permission lifts the refusal for JUMP, but not for the attacking, falling, picking
    // or grabbing states. A player in HIT may still be struck.
    const struct {
        AnimStates playerState;
        bool airAllowed;
        bool refused;
    } cases[] = {{AnimStates::IDLE, false, false},         {AnimStates::JUMP, false, true},
                 {AnimStates::JUMP, true, false},          {AnimStates::AIR, false, true},
                 {AnimStates::ATTACK, true, true},         {AnimStates::JUMPATTACK, true, true},
                 {AnimStates::KNOCKINGDOWN, true, true},   {AnimStates::PICK, true, true},
                 {AnimStates::GRAB, true, true},           {AnimStates::HIT, false, false}};
    for (const auto& c : cases) {
        player->_state = c.playerState;
        brain->_canAttackWhilePlayerInAir = c.airAllowed;
        EXPECT_EQ(brain->CantCombo(), c.refused) << EnumToString(c.playerState) << c.airAllowed;
    }
    // IDLE is allowed by the table, so each refusal below has a single cause: first the inactive
    // player, then the lock.
    player->_state = AnimStates::IDLE;
    playerControl->_inactive = true;
    EXPECT_TRUE(brain->CantCombo());
    playerControl->_inactive = false;
    brain->_combatLock = true;
    EXPECT_TRUE(brain->CantCombo());
}

TEST_F(EnemyControlTest, WalksBackwardsToAPointBehindItWhileFacingThePlayer) {
    brain->_iSaw = true;
    brain->_attackFreq = 0;
    player->object().SetPosition({0, 0, 0});
    enemy->object().SetPosition({0, 0, 0.3f});  // too close: its stop point is behind it
    Frames(2);
    EXPECT_EQ(enemy->_direction, -1);
    EXPECT_FLOAT_EQ(enemy->_animator->GetFloat("Speed"), -1.0f);
}

TEST_F(EnemyControlTest, AGuardRollRaisesTheGuardForHalfASecond) {
    brain->_defenceFreq = 100;
    brain->Defence();
    EXPECT_EQ(enemy->_state, AnimStates::DEFENCE);
    EXPECT_TRUE(enemy->_animator->GetBool("Defence"));
    // 31 frames are one more than the half second.
    Frames(31);
    EXPECT_FALSE(enemy->_animator->GetBool("Defence"));
}

}  // namespace
}  // namespace pulp::test
