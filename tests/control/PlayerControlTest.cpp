// The player's controls: what each key and stick position does in a frame.
#include <gtest/gtest.h>

#include "fighters/FighterFixture.h"
#include "platform/animation/Animator.h"
#include "platform/core/Input.h"
#include "level/Config.h"
#include "level/DataFunctions.h"

namespace pulp::test {
namespace {

class PlayerControlTest : public FighterTest {
protected:
    void SetUp() override {
        Stage();
        Settle();
        manager->_clampCharacterPositions = false;
    }
    Input& in() { return engine.input(); }
};

TEST_F(PlayerControlTest, TheStageAxisHasADeadZoneButDepthDoesNot) {
    in().SetAxis(kAxisHorizontal, -0.15f);
    in().SetAxis(kAxisVertical, 0.5f);
    const Vec3 before = player->object().position();
    Frames(30);
    const Vec3 after = player->object().position();
    EXPECT_EQ(player->_direction, 1);            // no turn
    EXPECT_NEAR(after.z, before.z, 1e-4f);       // no move along the stage
    EXPECT_LT(after.x, before.x - 0.5f);         // stick up walks to -x
    EXPECT_GT(player->_animator->GetFloat("Speed"), 0.4f);
}

TEST_F(PlayerControlTest, PunchingWithTheStickPulledBackIsARearPunchThatTurns) {
    in().SetAxis(kAxisHorizontal, -1.0f);
    in().Tap(KeyCode::Z);
    Frames(1);
    EXPECT_EQ(player->_direction, -1);
    EXPECT_EQ(player->_state, AnimStates::ATTACK);
    EXPECT_EQ(player->_currentAttackObject._attackType, player->_punchBacks->_attacks[0]._attackType);
    EXPECT_TRUE(player->_backAttack);
    // The model keeps the old yaw until the attack releases its lock.
    EXPECT_NEAR(player->_rot, 0.0f, 1e-3f);
    player->AttackLock();
    EXPECT_FLOAT_EQ(player->_rot, 180.0f);
}

TEST_F(PlayerControlTest, KickingWithTheStickBackButNoArrowPressedIsAnOrdinaryKick) {
    in().SetAxis(kAxisHorizontal, -1.0f);
    in().Tap(KeyCode::X);
    Frames(1);
    EXPECT_FALSE(player->_backAttack);
    EXPECT_EQ(player->_state, AnimStates::ATTACK);
    in().SetAxis(kAxisHorizontal, 0.0f);
    player->ToIDLE();
    player->_direction = 1;  // the held stick turned it during the kick
    Frames(2);
    in().Tap(KeyCode::X);
    in().Tap(KeyCode::Left);  // an arrow pressed in the same frame makes it a rear kick
    Frames(1);
    EXPECT_TRUE(player->_backAttack);
    EXPECT_EQ(player->_direction, -1);
}

TEST_F(PlayerControlTest, HoldingTheGuardWhilePressingPunchGuardsAndDoesNotPunch) {
    in().SetKey(KeyCode::V, true);
    in().Tap(KeyCode::Z);
    Frames(1);
    EXPECT_EQ(player->_state, AnimStates::DEFENCE);
    EXPECT_TRUE(player->_animator->GetBool("Defence"));
    in().SetKey(KeyCode::V, false);
    Frames(1);
    EXPECT_FALSE(player->_animator->GetBool("Defence"));
}

// Hold-to-repeat, an accessibility option off by default: a punch key held
// down strikes again every fifth of a second, as mashing it does; off, a held
// key is one press.
TEST_F(PlayerControlTest, HoldingPunchStrikesAgainOnlyWithHoldToRepeatOn) {
    auto strikes = [&] {
        int n = 0;
        double last = playerControl->_lastPunch;
        in().SetKey(KeyCode::Z, true);
        for (int i = 0; i < 60; ++i) {
            Frames(1);
            if (playerControl->_lastPunch != last) ++n;
            last = playerControl->_lastPunch;
        }
        in().SetKey(KeyCode::Z, false);
        Frames(60);
        return n;
    };
    EXPECT_EQ(strikes(), 1) << "off: the press alone";
    DataFunctions::SavePlainData(Config::PP_HoldToRepeat, 1);
    EXPECT_EQ(strikes(), 5) << "one a fifth of a second over a second";
}

TEST_F(PlayerControlTest, ANewUntouchableWindowReplacesTheRunningOne) {
    playerControl->MakeInaktive(1.5f);
    Frames(18);  // 0.3 s
    playerControl->MakeInaktive(0.5f);
    Frames(29);
    EXPECT_TRUE(playerControl->_inactive);
    Frames(2);
    EXPECT_FALSE(playerControl->_inactive);  // 0.5 s after the second, not 1.2 s
}

TEST_F(PlayerControlTest, TheHudsWaitForInputEndsAtTheFirstKey) {
    playerControl->CancelInactiveInvoke();
    playerControl->_inactive = true;
    playerControl->_waitForInput = true;
    Frames(120);
    EXPECT_TRUE(playerControl->_inactive);
    in().SetKey(KeyCode::Right, true);
    Frames(1);
    EXPECT_FALSE(playerControl->_inactive);
    EXPECT_FALSE(playerControl->_waitForInput);
}

TEST_F(PlayerControlTest, AFullBarWaitsForIdleBeforePoweringUp) {
    playerControl->_powerUpCharacter = true;
    player->_state = AnimStates::ATTACK;
    player->_attackLock = true;
    Frames(1);
    EXPECT_FALSE(playerControl->_poweredUp);
    player->ToIDLE();
    Frames(1);
    EXPECT_TRUE(playerControl->_poweredUp);
    EXPECT_FALSE(playerControl->_powerUpCharacter);
    EXPECT_TRUE(playerControl->_inactive);
}

}  // namespace
}  // namespace pulp::test
