// Grabbing and lifting on the test fighters. Their clips carry no events, so
// each case fires "GrabHit", "GrabReaction", "Lifting", "Lifted" and
// "LiftThrowed" by hand, exactly when it wants the step to land or end.
#include <gtest/gtest.h>

#include "FighterFixture.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorOverrideController.h"
#include "platform/core/Layers.h"
#include "world/BreakableObj.h"

namespace pulp::test {
namespace {

class GrabTest : public FighterTest {
protected:
    void SetUp() override {
        Stage();
        enemy = SpawnEnemy("Enemies/TestGrunt", {0, 0, 1});
        Calm(*enemy);
        Settle();
        manager->_clampCharacterPositions = false;
        Place(*enemy, 1.0f);
    }
    // Never dodges, guards, escapes or attacks unless a case asks for it.
    static void Calm(CharacterControl& e) {
        e._enemyControl->_eskivFreq = 0;
        e._enemyControl->_defenceFreq = -1;
        e._enemyControl->_avoidGrabFreq = -1;
        e._enemyControl->_attackFreq = 0;
        e._maximumHealth = e._currentHealth = 100.0f;
    }
    // The player at the origin facing +z, the enemy `z` in front, both idle.
    void Place(CharacterControl& e, float z) {
        player->object().SetPosition({0, 0, 0});
        player->_direction = 1;
        e.object().SetPosition({0, 0, z});
        Frames(1);
    }
    // Both back to idle between attempts, as the controller's return to idle would do.
    void BackToIdle() {
        player->ToIDLE();
        enemy->ToIDLE();
        player->_attackLock = false;
        Frames(1);
    }
    bool Held() const { return player->_grabbed && enemy->_state == AnimStates::GRABBED; }
    float Health() const { return enemy->_currentHealth; }
    const GrabSet& Move() const { return *player->_currentGrab; }
    bool EscapePending() const { return engine.scene()->timedCalls().IsPending(player, "Escape"); }

    CharacterControl* enemy = nullptr;
};

TEST_F(GrabTest, AHoldTakesTwoStrikesAndThePunchFinishesIt) {
    const float before = Health();
    player->GrabCombo();
    ASSERT_TRUE(Held());
    EXPECT_EQ(player->_state, AnimStates::GRAB);
    EXPECT_TRUE(enemy->_iamGrabbed);
    EXPECT_EQ(player->_currentGrab.path(), "moves/TestGrab");
    EXPECT_EQ(Move()._comboInd, 0);
    EXPECT_TRUE(player->_waitingGrabReaction);
    EXPECT_TRUE(player->_animator->GetBool("Grab"));
    EXPECT_TRUE(enemy->_animator->GetBool("Grab"));

    // Step one lands and ends; the next must come within the release time.
    player->GrabHit();
    EXPECT_NEAR(Health(), before - player->_grabDamage, 1e-4f);
    player->GrabReaction();
    EXPECT_EQ(Move()._comboInd, 1);
    EXPECT_FALSE(player->_waitingGrabReaction);
    EXPECT_TRUE(EscapePending());

    // Step two; pressing again while it plays changes nothing.
    player->GrabCombo();
    EXPECT_TRUE(player->_waitingGrabReaction);
    EXPECT_FALSE(EscapePending());
    player->GrabCombo();
    EXPECT_EQ(Move()._comboInd, 1);
    player->GrabHit();
    player->GrabReaction();
    EXPECT_NEAR(Health(), before - 2 * player->_grabDamage, 1e-4f);
    ASSERT_TRUE(Held());

    // The punch from the hold: the last blow of a punch set, released on the next tick, landing as a blow.
    player->PunchCombo();
    EXPECT_EQ(player->_state, AnimStates::ATTACK);
    const AttackSet& set = *player->_punches[player->_punchInd];
    EXPECT_EQ(player->_comboInd, static_cast<int>(set._attacks.size()) - 1);
    Frames(1);
    EXPECT_FALSE(player->_grabbed);
    EXPECT_EQ(enemy->_state, AnimStates::HIT);
    EXPECT_FALSE(EscapePending());
    player->Check4Hit();
    EXPECT_NEAR(Health(), before - 2 * player->_grabDamage - player->_punchDamage, 1e-4f);
}

TEST_F(GrabTest, TheVictimEscapesWhenTheNextStrikeComesTooLate) {
    player->GrabCombo();
    player->GrabHit();
    player->GrabReaction();
    const int window = static_cast<int>(Move()._releaseTime * 60.0f);
    Frames(window - 3);
    EXPECT_TRUE(Held());
    Frames(6);
    EXPECT_FALSE(player->_grabbed);
    EXPECT_EQ(enemy->_state, AnimStates::HIT);
    EXPECT_FALSE(player->_animator->GetBool("Grab"));
    EXPECT_FALSE(enemy->_animator->GetBool("Grab"));
    // The player is untouchable for a moment after letting go.
    EXPECT_TRUE(playerControl->_inactive);
    // A strike after the escape starts nothing.
    player->GrabCombo();
    EXPECT_FALSE(Held());
}

TEST_F(GrabTest, TheHeldBodyStaysOnTheSideTheHoldBegan) {
    Place(*enemy, -1.0f);
    player->_direction = -1;
    player->GrabCombo();
    ASSERT_TRUE(Held());
    player->_direction = 1;  // turning meanwhile changes nothing
    for (int i = 0; i < 5; ++i) {
        Frames(1);
        const Vec3 mine = player->_animatorTransform->position();
        const Vec3 held = enemy->_animatorTransform->position();
        EXPECT_NEAR(held.z, mine.z - Move()._grapPosition, 1e-3f);
        EXPECT_NEAR(held.x, mine.x, 1e-3f);
    }
}

TEST_F(GrabTest, WhomAGrabTakes) {
    using S = AnimStates;
    const struct {
        S state;
        bool held, whiff;
    } cases[] = {{S::IDLE, true, false},      {S::HIT, true, false},          {S::DEFENCE, false, false},
                 {S::ATTACK, false, true},    {S::JUMP, false, false},        {S::AIR, false, false},
                 {S::KNOCKINGDOWN, false, false}, {S::STANDINGUP, false, false}, {S::JUMPATTACK, false, false},
                 {S::GRABBED, false, false},  {S::DEATH, false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(EnumToString(c.state)));
        BackToIdle();
        player->_standingGrabCount = 0;  // each case a first grab
        enemy->_iamGrabbed = false;
        enemy->_state = c.state;
        player->GrabCombo();
        EXPECT_EQ(Held(), c.held);
        // A blow already on its way beats the grab: a whiff, which locks the grabber.
        EXPECT_EQ(player->_attackLock, c.whiff);
        if (c.held) {
            player->GrabHit();
            player->GrabReaction();
            Frames(40);  // escapes
        }
        enemy->_state = S::IDLE;
    }
}

TEST_F(GrabTest, AGuardedGrabSwingsOnceAndBothArePushedApartAfterAQuarterSecond) {
    enemy->Defence(true);
    ASSERT_EQ(enemy->_state, AnimStates::DEFENCE);
    player->GrabCombo();
    EXPECT_FALSE(player->_grabbed);
    EXPECT_TRUE(EscapePending());
    Frames(14);
    EXPECT_EQ(enemy->_state, AnimStates::DEFENCE);
    Frames(3);
    EXPECT_EQ(enemy->_state, AnimStates::HIT);
    EXPECT_FALSE(enemy->_animator->GetBool("Defence"));
    EXPECT_NEAR(Health(), 100.0f, 1e-4f);
}

TEST_F(GrabTest, AGroundGrabLeavesTheVictimDownAndGetsHimUpByHowItEnded) {
    // Cut short: up after 0.75 s. Completed: after his own stand-up time (1.5 s).
    for (const bool completed : {false, true}) {
        SCOPED_TRACE(completed ? "completed" : "cut short");
        BackToIdle();
        player->_standingGrabCount = 0;
        enemy->_iamGrabbed = false;
        enemy->_state = AnimStates::KNOCKDOWN;
        player->GrabCombo();
        ASSERT_TRUE(Held());
        EXPECT_TRUE(player->_groundGrab);
        EXPECT_EQ(player->_currentGrab.path(), "moves/TestGroundGrab");
        player->GrabHit();
        player->GrabReaction();
        if (completed) {
            player->GrabCombo();
            player->GrabHit();
            player->GrabReaction();
        } else {
            for (int i = 0; i < 60 && player->_grabbed; ++i) Frames(1);
        }
        EXPECT_FALSE(player->_grabbed);
        EXPECT_EQ(enemy->_state, AnimStates::KNOCKDOWN);
        const int up = completed ? 90 : 45;  // frames from the release
        Frames(up - 4);
        EXPECT_EQ(enemy->_state, AnimStates::KNOCKDOWN);
        Frames(8);
        EXPECT_EQ(enemy->_state, AnimStates::STANDINGUP);
        enemy->_state = AnimStates::IDLE;
    }
}

TEST_F(GrabTest, TheThirdGrabInARowMeetsAGuardOrACounter) {
    enemy->_enemyControl->_avoidGrabFreq = -1;  // the first two are never seen coming
    auto attempt = [&] {
        BackToIdle();
        enemy->_state = AnimStates::IDLE;
        player->GrabCombo();
        const bool held = Held();
        if (held) {
            player->GrabHit();
            player->GrabReaction();
            Frames(40);
        } else {
            Frames(40);  // the guard drops, the counter ends
        }
        return held;
    };
    EXPECT_TRUE(attempt());
    EXPECT_TRUE(attempt());
    EXPECT_EQ(player->_standingGrabCount, 2);
    for (int i = 0; i < 12; ++i) EXPECT_FALSE(attempt()) << i;
    EXPECT_EQ(player->_standingGrabCount, 2);
    // A hit taken starts the count over.
    BackToIdle();
    playerControl->_inactive = false;
    player->MakeReaction(enemy->_punches[0]->_attacks[0], 1.0f, nullptr, true, false);
    EXPECT_EQ(player->_standingGrabCount, 0);
    Frames(60);
    playerControl->_inactive = false;
    EXPECT_TRUE(attempt());
}

TEST_F(GrabTest, TheStepThatKillsLetsGoAtOnce) {
    enemy->_currentHealth = player->_grabDamage * 0.5f;
    player->GrabCombo();
    player->GrabHit();
    EXPECT_EQ(enemy->_state, AnimStates::DEATH);
    EXPECT_FALSE(player->_grabbed);
    EXPECT_FALSE(enemy->_animator->GetBool("Grab"));
    EXPECT_FALSE(EscapePending());
    // The step's own end changes nothing more.
    player->GrabReaction();
    EXPECT_EQ(enemy->_state, AnimStates::DEATH);
}

TEST_F(GrabTest, AnEnemyGrabsThePlayerAtItsChanceAndAWhiffIsThePlayersAlone) {
    // With nothing in reach an enemy does not whiff.
    enemy->object().SetPosition({0, 0, 5});
    Frames(1);
    enemy->_direction = -1;
    enemy->GrabCombo();
    EXPECT_FALSE(enemy->_attackLock);
    EXPECT_EQ(enemy->_state, AnimStates::IDLE);
    player->GrabCombo();
    EXPECT_TRUE(player->_attackLock);  // the player's whiff

    BackToIdle();
    enemy->object().SetPosition({0, 0, 1});
    Frames(1);
    enemy->GrabCombo();
    EXPECT_TRUE(enemy->_grabbed);
    EXPECT_EQ(player->_state, AnimStates::GRABBED);
    EXPECT_EQ(enemy->_standingGrabCount, 0);
    // Held, the player cannot be struck by anyone else.
    EXPECT_FALSE(player->CanReact(enemy->_punches[0]->_attacks[0]));
}

class LiftTest : public GrabTest {
protected:
    void SetUp() override {
        GrabTest::SetUp();
        // Out of the way and not coming closer.
        enemy->_enemyControl->_seeDistance = 0.0f;
        enemy->_enemyControl->_iSaw = false;
        enemy->object().SetPosition({0, 0, 6});
        box = engine.scene()->Instantiate("Props/TestBox", {0, 0, 0.6f}, kIdentityRotation)->GetComponent<BreakableObj>();
        box->_orangeCount = 0;
        Frames(1);
    }
    // Up and carrying, back in idle.
    void LiftIt() {
        player->GrabCombo();
        ASSERT_EQ(player->_liftedObj, box);
        player->Lifting();
        player->Lifted();
        player->ToIDLE();
        Frames(1);
    }
    BreakableObj* box = nullptr;
};

TEST_F(LiftTest, TheGrabKeyLiftsScenerySoNoOneElseCanAndTheLiftPutsItInTheHand) {
    player->GrabCombo();
    EXPECT_EQ(player->_state, AnimStates::LIFT);
    EXPECT_TRUE(player->_lifting);
    EXPECT_TRUE(player->_attackLock);
    EXPECT_TRUE(box->_lifted);
    EXPECT_EQ(box->object().layer(), NameToLayer("Item"));
    // Off the scenery layer: nobody lifts, grabs or breaks it now.
    enemy->object().SetPosition({0, 0, 1.1f});
    enemy->_direction = -1;
    Frames(1);
    EXPECT_EQ(enemy->LiftObject(), nullptr);

    player->Lifting();
    EXPECT_EQ(box->object().parent(), player->RightHandWeaponHolder);
    EXPECT_NEAR(box->object().localPosition().x, -0.4f * box->object().localScale().x, 1e-5f);
    player->Lifted();
    EXPECT_FALSE(player->_attackLock);
    EXPECT_FLOAT_EQ(player->_animator->GetLayerWeight(1), 1.0f);
    EXPECT_EQ(player->_animatorOverrideController->Get("Idle").path(), box->_liftOwerWriteAnimation._animation.path());
    // While carrying: no guard, no jump, no weapon.
    player->ToIDLE();
    player->Defence(true);
    EXPECT_NE(player->_state, AnimStates::DEFENCE);
}

TEST_F(LiftTest, AFighterInReachIsGrabbedBeforeScenery) {
    // The box off to one side in depth, where lifting reaches and grabbing does not.
    box->object().SetPosition({0.8f, 0, 0.6f});
    enemy->object().SetPosition({0, 0, 1.0f});
    Frames(1);
    player->GrabCombo();
    EXPECT_TRUE(Held());
    EXPECT_FALSE(box->_lifted);
}

TEST_F(LiftTest, EveryAttackTheJumpAndTheGrabThrowWhatIsCarried) {
    const std::pair<const char*, void (*)(CharacterControl&)> cases[] = {
        {"punch", [](CharacterControl& f) { f.PunchCombo(); }},
        {"kick", [](CharacterControl& f) { f.KickCombo(); }},
        {"rear punch", [](CharacterControl& f) { f.BackPunchCombo(); }},
        {"rear kick", [](CharacterControl& f) { f.BackKickCombo(); }},
        {"jump", [](CharacterControl& f) { f.Jump(); }},
        {"grab", [](CharacterControl& f) { f.GrabCombo(); }}};
    for (const auto& [name, act] : cases) {
        SCOPED_TRACE(name);
        LiftIt();
        act(*player);
        EXPECT_EQ(player->_state, AnimStates::ATTACK);
        EXPECT_TRUE(player->_attackLock);
        EXPECT_FLOAT_EQ(player->_animator->GetLayerWeight(1), 0.0f);
        EXPECT_EQ(player->_animatorOverrideController->Get("Idle").path(), player->_idle._animation.path());
        EXPECT_NEAR(box->_currentDamage, 4.0f * player->_weaponDamageMuliplyer, 1e-5f);
        // Pressed again before it leaves the hands: the throw is not started over.
        player->Jump();
        EXPECT_TRUE(player->_lifting);
        player->LiftThrowed();
        EXPECT_FALSE(player->_lifting);
        EXPECT_EQ(player->_liftedObj, nullptr);
        EXPECT_EQ(box->object().parent(), nullptr);
        EXPECT_TRUE(box->_throwed);
        EXPECT_TRUE(box->_throwedCheck);
        EXPECT_EQ(box->_throwDirection, player->_direction);
        player->ToIDLE();
        player->_attackLock = false;
        Frames(90);  // it lands and breaks
        player->object().SetPosition({0, 0, 0});
        player->_direction = 1;
        box = engine.scene()->Instantiate("Props/TestBox", {0, 0, 0.6f}, kIdentityRotation)->GetComponent<BreakableObj>();
        box->_orangeCount = 0;
        Frames(1);
    }
}

TEST_F(LiftTest, APoweredUpThrowDoublesTheDamage) {
    LiftIt();
    player->_powerUpSpeedMultiplyer = 1.2f;
    player->PunchCombo();
    EXPECT_NEAR(box->_currentDamage, 8.0f * player->_weaponDamageMuliplyer, 1e-5f);
}

TEST_F(LiftTest, AHitOrAGrabOnTheCarrierLetsTheObjectFall) {
    LiftIt();
    const float before = player->_currentHealth;
    playerControl->_inactive = false;
    player->MakeReaction(enemy->_punches[0]->_attacks[0], 1.0f, nullptr, true, false);
    EXPECT_FALSE(player->_lifting);
    EXPECT_EQ(player->_liftedObj, nullptr);
    EXPECT_EQ(box->object().parent(), nullptr);
    // Falling, striking nobody, breaking where it lands.
    EXPECT_TRUE(box->_throwed);
    EXPECT_FALSE(box->_throwedCheck);
    EXPECT_FLOAT_EQ(player->_animator->GetLayerWeight(1), 0.0f);
    EXPECT_NEAR(player->_currentHealth, before - 1.0f, 1e-4f);
    for (int i = 0; i < 120 && box->object().activeSelf(); ++i) Frames(1);
    EXPECT_FALSE(box->object().activeSelf());
    EXPECT_NEAR(enemy->_currentHealth, 100.0f, 1e-4f);

    // An enemy carrying something drops it when the player seizes it.
    BreakableObj* other =
        engine.scene()->Instantiate("Props/TestBox", {0, 0, 1.4f}, kIdentityRotation)->GetComponent<BreakableObj>();
    other->_orangeCount = 0;
    BackToIdle();
    playerControl->_inactive = false;
    enemy->object().SetPosition({0, 0, 2.2f});
    enemy->_direction = -1;
    Frames(1);
    enemy->GrabCombo();
    ASSERT_EQ(enemy->_liftedObj, other);
    enemy->Lifting();
    enemy->Lifted();
    enemy->ToIDLE();
    enemy->object().SetPosition({0, 0, 1.0f});
    Frames(1);
    player->GrabCombo();
    EXPECT_TRUE(Held());
    EXPECT_FALSE(enemy->_lifting);
    EXPECT_TRUE(other->_throwed);
}

TEST_F(LiftTest, AnIdleEnemyThatCanLiftPicksUpWhatItBumpsIntoOrStrikesIt) {
    // The coin decides; over a few bumps both come up, and only a lifter ever lifts.
    int lifted = 0, struck = 0;
    for (int i = 0; i < 16; ++i) {
        BreakableObj* b = engine.scene()->Instantiate("Props/TestBox", {0, 0, 3.0f}, kIdentityRotation)
                              ->GetComponent<BreakableObj>();
        b->_orangeCount = 0;
        enemy->_enemyControl->_canLift = true;
        enemy->_state = AnimStates::IDLE;
        enemy->_attackLock = false;
        enemy->_lifting = false;
        enemy->_direction = -1;
        enemy->object().SetPosition({0, 0, 3.55f});
        for (int f = 0; f < 5 && enemy->_state == AnimStates::IDLE; ++f) Frames(1);
        if (enemy->_state == AnimStates::LIFT) ++lifted;
        if (enemy->_state == AnimStates::ATTACK) ++struck;
        if (enemy->_lifting) enemy->LiftDrop();
        b->Breake(1);
        enemy->ToIDLE();
        Frames(2);
    }
    EXPECT_GT(lifted, 0);
    EXPECT_GT(struck, 0);
    EXPECT_EQ(lifted + struck, 16);
}

}  // namespace
}  // namespace pulp::test
