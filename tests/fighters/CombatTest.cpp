// Attacks, combos, hit boxes, reactions, damage and death on the test fighters.
// The clip events are fired by hand ("Check4Hit", "AttackLock", the return to
// idle), so each case controls exactly when a blow lands.
#include <gtest/gtest.h>

#include "FighterFixture.h"
#include "platform/animation/AnimatorOverrideController.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"

namespace pulp::test {
namespace {

// Checks the exchange of blows between the fixture's player at z = 1 and a grunt at z = 2: combos,
// reach, damage, dodging, guarding, falling and death. Combo tests start an attack on the player
// and deliver it through Land, in place of the clip's events. Reaction tests skip the attacker and
// hand an AttackO straight to MakeReaction. They set the victim's _attackDirection first, because
// it is weighed against _direction: equal signs mean a blow from behind, opposite signs one from
// the front. SetUp turns the enemy's own dodging, guarding and attacking down, so that chance does
// not decide a result.
class CombatTest : public FighterTest {
protected:
    void SetUp() override {
        Stage();
        enemy = SpawnEnemy("Enemies/TestGrunt", {0, 0, 2});
        // Never dodges or guards unless a case asks for it.
        enemy->_enemyControl->_eskivFreq = 0;
        enemy->_enemyControl->_defenceFreq = -1;
        enemy->_enemyControl->_attackFreq = 0;
        enemy->_maximumHealth = enemy->_currentHealth = 100.0f;
        Settle();
        // The enemy stands one unit ahead of a player facing +z, within reach of a punch. Land
        // relies on this spacing to connect.
        enemy->object().SetPosition({0, 0, 2});
        player->object().SetPosition({0, 0, 1});
        Frames(1);
    }
    // One blow from start to end, as the clip would deliver it.
    void Land() {
        // The hit is checked while the attack is still the current one; ToIDLE then ends it. The
        // enemy is sent to idle as well, so that the next blow does not find it still reacting to
        // this one.
        player->Check4Hit();
        player->AttackLock();
        player->ToIDLE();
        enemy->ToIDLE();
    }
    // Looks up _punchInd on every call, so read it after PunchCombo, which may have moved on to
    // another set.
    const AttackSet& Punches() const { return *player->_punches[player->_punchInd]; }

    CharacterControl* enemy = nullptr;
};

TEST_F(CombatTest, ThreePressesPlayOneComboAndAFourthStartsOver) {
    const float before = enemy->_currentHealth;
    for (int i = 0; i < 3; ++i) {
        player->PunchCombo();
        EXPECT_EQ(player->_state, AnimStates::ATTACK);
        EXPECT_EQ(player->_currentAttackObject._attackType, Punches()._attacks[i]._attackType) << i;
        EXPECT_EQ(player->_currentAttackObject._attackDirection, Punches()._attacks[i]._attackDirection) << i;
        Land();
        // The press itself leaves the index on the attack being played; landing the blow moves it
        // on. After the first press and Land it is 1, the entry the next press will use.
        EXPECT_EQ(player->_comboInd, i + 1);
    }
    EXPECT_NEAR(enemy->_currentHealth, before - 3 * player->_punchDamage, 1e-4f);
    player->PunchCombo();  // the set is exhausted: a fresh set from its first attack
    EXPECT_EQ(player->_comboInd, 0);
    EXPECT_EQ(player->_currentAttackObject._attackDirection, Punches()._attacks[0]._attackDirection);
}

TEST_F(CombatTest, TheComboResetsAfterASecondAndAfterAWhiff) {
    player->PunchCombo();
    Land();
    EXPECT_EQ(player->_comboInd, 1);
    // 61 frames are just over a second, so the combo has run out with no further press.
    Frames(61);
    EXPECT_EQ(player->_comboInd, 0);

    player->PunchCombo();
    Land();
    EXPECT_EQ(player->_comboInd, 1);
    enemy->object().SetPosition({0, 0, 8});  // nothing in reach
    Frames(1);
    player->PunchCombo();
    Land();
    // A blow that connected would have made this 2. Only a frame has passed since the last hit, so
    // the miss, not the timer, dropped the combo.
    EXPECT_EQ(player->_comboInd, 0);
}

TEST_F(CombatTest, AKickContinuesAPunchCombo) {
    player->PunchCombo();
    Land();
    player->KickCombo();
    const AttackSet& kicks = *player->_kicks[player->_kickInd];
    // Punches and kicks share one combo index. One punch has landed, so the kick starts from the
    // second entry of its own set, while the damage is already the kick's.
    EXPECT_EQ(player->_currentAttackObject._attackType, kicks._attacks[1]._attackType);
    EXPECT_FLOAT_EQ(player->_currentDamage, player->_kickDamage);
}

TEST_F(CombatTest, TheHitBoxReachesAlongTheFacingAndAroundChestHeight) {
    // Facing +z at z = 10 with CollSize (2, 0.5): z 10..12, heights 0.5..1.5, depth within 1.5.
    manager->_clampCharacterPositions = false;
    player->object().SetPosition({0, 0, 10});
    // Far outside the box, so that the count at the end of the test is of the probe alone.
    enemy->object().SetPosition({0, 0, 50});
    Frames(1);
    // The probe's radius of 0.05 widens each bound a little, so the misses keep clear of it: a
    // probe at 12.3 begins at 12.25, beyond the end at 12, and one at 9.7 ends at 9.75, short of
    // the start at 10.
    const struct {
        Vec3 at;
        bool found;
    } cases[] = {{{0, 1, 10.2f}, true},  {{0, 1, 11.8f}, true},  {{0, 1, 12.3f}, false}, {{0, 1, 9.7f}, false},
                 {{0, 0.6f, 11}, true},  {{0, 1.4f, 11}, true},  {{0, 1.7f, 11}, false}, {{0, 0.3f, 11}, false},
                 {{1.4f, 1, 11}, true},  {{-1.4f, 1, 11}, true}, {{1.7f, 1, 11}, false}};
    for (const auto& c : cases) {
        Object* probe = engine.scene()->CreateObject("Probe");
        probe->SetLayer(NameToLayer("Enemy"));
        probe->SetPosition(c.at);
        probe->AddComponent<SphereCollider>()->radius = 0.05f;
        const auto found = player->DrawHitBox(Vec2(2.0f, 0.5f));
        const bool hit = std::find(found.begin(), found.end(), probe->GetComponent<Collider>()) != found.end();
        EXPECT_EQ(hit, c.found) << c.at.x << "," << c.at.y << "," << c.at.z;
        engine.scene()->Destroy(probe);
        Frames(1);
    }
    player->_direction = -1;  // the box turns with the facing
    Object* behind = engine.scene()->CreateObject("Behind");
    behind->SetLayer(NameToLayer("Enemy"));
    // With the facing turned, the box covers z 8..10 and so holds a probe at 9, on the side where
    // 9.7 was missed before.
    behind->SetPosition({0, 1, 9});
    behind->AddComponent<SphereCollider>()->radius = 0.05f;
    EXPECT_EQ(player->DrawHitBox(Vec2(2.0f, 0.5f)).size(), 1u);
}

TEST_F(CombatTest, PowerUpDoublesTheBlowAndHalvesWhatIsTaken) {
    player->_powerUpSpeedMultiplyer = 1.2f;
    const float before = enemy->_currentHealth;
    player->PunchCombo();
    Land();
    // The multiplier of 1.2 does not scale the damage itself: the blow counts exactly twice, not
    // 1.2 times.
    EXPECT_NEAR(before - enemy->_currentHealth, 2.0f * player->_punchDamage, 1e-4f);
    const float health = player->_currentHealth;
    player->_attackDirection = -1;
    // Of the 4 points dealt, 2 are taken. The fourth argument rules out a dodge, which would leave
    // the health untouched.
    player->MakeReaction(enemy->_punches[0]->_attacks[0], 4.0f, nullptr, true, true);
    EXPECT_NEAR(health - player->_currentHealth, 2.0f, 1e-4f);
}

TEST_F(CombatTest, DodgesOnlyFaceAndJumpBlowsFromTheFront) {
    const struct {
        AttackType type;
        bool fromBehind, cantEskiv, dodged;
    } cases[] = {{AttackType::FaceAttack, false, false, true},  {AttackType::JumpAttack, false, false, true},
                 {AttackType::FaceAttack, true, false, false},  {AttackType::FaceAttack, false, true, false},
                 {AttackType::BoddyAttack, false, false, false}, {AttackType::LegAttack, false, false, false},
                 {AttackType::GroundAttack, false, false, false}};
    // At 100 the dodge roll cannot be what fails, so a blow that still hurts was let through for
    // its type, its side or the flag that forbids dodging.
    enemy->_enemyControl->_eskivFreq = 100;
    for (const auto& c : cases) {
        // Each row starts afresh, because the last reaction changed these fields. A lock left over
        // from an earlier dodge would let the check at the end of the loop pass by itself.
        enemy->_state = AnimStates::IDLE;
        enemy->_currentHealth = 100.0f;
        enemy->_attackLock = false;
        enemy->_direction = -1;
        // The enemy faces -1, so a blow travelling +1 meets its front and one travelling -1
        // reaches its back.
        enemy->_attackDirection = c.fromBehind ? -1 : 1;
        AttackO blow = Punches()._attacks[0];
        blow._attackType = c.type;
        blow._poweredAttack = blow._knockDown = false;
        enemy->MakeReaction(blow, 1.0f, nullptr, c.cantEskiv, true);
        EXPECT_EQ(enemy->_currentHealth == 100.0f, c.dodged) << EnumToString(c.type) << c.fromBehind << c.cantEskiv;
        if (c.dodged) EXPECT_TRUE(enemy->_attackLock);
    }
}

TEST_F(CombatTest, AGuardingPlayerFacingTheBlowLosesNoHealth) {
    for (AttackType type : {AttackType::FaceAttack, AttackType::BoddyAttack, AttackType::LegAttack,
                            AttackType::JumpAttack, AttackType::GroundAttack}) {
        for (bool heavy : {false, true}) {
            // Set again for each blow, as a reaction may change the state. The untouchable window
            // is closed, so that unchanged health is owed to the guard alone.
            player->_state = AnimStates::DEFENCE;
            playerControl->_inactive = false;
            player->_direction = 1;
            player->_attackDirection = -1;  // the blow comes from the front
            AttackO blow = Punches()._attacks[0];
            blow._attackType = type;
            blow._poweredAttack = blow._knockDown = heavy;
            const float before = player->_currentHealth;
            player->MakeReaction(blow, 3.0f, nullptr, false, true);
            EXPECT_EQ(player->_currentHealth, before) << EnumToString(type) << heavy;
        }
    }
}

TEST_F(CombatTest, ADefendingEnemyBlocksLightBlowsAndBreaksOnHeavyOnes) {
    AttackO blow = Punches()._attacks[0];
    // Of 3 points, a light blow from the front costs nothing and leaves the guard up; a heavy one
    // costs half, 1.5, and breaks it. From behind the guard does not count and all 3 are taken.
    // The player's guard differs: it stops heavy blows too.
    const struct {
        bool heavy, fromBehind;
        float damageTaken;
        AnimStates after;
    } cases[] = {{false, false, 0.0f, AnimStates::DEFENCE}, {true, false, 1.5f, AnimStates::HIT},
                 {false, true, 3.0f, AnimStates::HIT}};
    for (const auto& c : cases) {
        enemy->_state = AnimStates::DEFENCE;
        enemy->_currentHealth = 100.0f;
        enemy->_direction = -1;
        enemy->_attackDirection = c.fromBehind ? -1 : 1;
        blow._poweredAttack = c.heavy;
        blow._knockDown = false;
        enemy->MakeReaction(blow, 3.0f, nullptr, false, true);
        EXPECT_NEAR(100.0f - enemy->_currentHealth, c.damageTaken, 1e-4f) << c.heavy << c.fromBehind;
        EXPECT_EQ(enemy->_state, c.after) << c.heavy << c.fromBehind;
    }
}

TEST_F(CombatTest, AirborneFightersAreAlwaysKnockedDown) {
    for (AnimStates s : {AnimStates::JUMP, AnimStates::AIR, AnimStates::JUMPATTACK}) {
        enemy->_state = s;
        enemy->_attackDirection = 1;
        AttackO blow = Punches()._attacks[0];
        blow._attackType = AttackType::BoddyAttack;
        // With both heavy flags cleared, the knock-down can only come from being in the air.
        blow._poweredAttack = blow._knockDown = false;
        enemy->MakeReaction(blow, 1.0f, nullptr, true, false);
        EXPECT_EQ(enemy->_state, AnimStates::KNOCKINGDOWN) << EnumToString(s);
    }
}

TEST_F(CombatTest, AGroundHitRestartsTheStandUpTimerAtAFifthOfASecond) {
    enemy->KnockDown();
    EXPECT_EQ(enemy->_state, AnimStates::KNOCKDOWN);
    enemy->KnockDown();  // idempotent: one timer, one landing
    EXPECT_EQ(engine.scene()->timedCalls().PendingCount(enemy, "StandUp"), 1);
    Frames(30);
    AttackO stomp = player->_groundPunches->_attacks[0];
    enemy->_attackDirection = 1;
    enemy->MakeReaction(stomp, 1.0f, nullptr, true, false);
    EXPECT_EQ(enemy->_state, AnimStates::KNOCKDOWN);
    // A fifth of a second is 12 frames, so the enemy still lies after 11 and is getting up after
    // 13. The count runs from the stomp, not from the landing half a second earlier.
    Frames(11);
    EXPECT_EQ(enemy->_state, AnimStates::KNOCKDOWN);
    Frames(2);
    EXPECT_EQ(enemy->_state, AnimStates::STANDINGUP);
}

TEST_F(CombatTest, HealthClampsToExactlyZeroAndDeathIsReported) {
    const int before = manager->_currentEnemieCount;
    const std::size_t pool = manager->_oranges.size();
    enemy->SetHealth(-1000.0f);
    // SetHealth takes a change, not a new level: 100 - 1000 would leave -900 without the clamp.
    // The comparison is exact because the spent state must be zero itself, not a value near it.
    EXPECT_EQ(enemy->_currentHealth, 0.0f);
    EXPECT_TRUE(enemy->IsDeath());
    EXPECT_EQ(enemy->_state, AnimStates::DEATH);
    EXPECT_EQ(manager->_currentEnemieCount, before - 1);
    // Death takes as many entries out of the manager's pool as the enemy has in _orangeCounts.
    EXPECT_EQ(manager->_oranges.size(), pool - enemy->_enemyControl->_orangeCounts.size());
    enemy->SetHealth(50.0f);  // healing is capped at the maximum; death is not undone here
    EXPECT_FALSE(player->IsDeath());
}

TEST_F(CombatTest, TheDeathClipFollowsHowTheFighterFell) {
    // The state alone does not choose the clip: a fighter in HIT whose KnockingDown bool is set
    // dies on the ground. STANDINGUP outranks that bool, since the third row sets it too and still
    // gets its own clip.
    const struct {
        AnimStates state;
        bool knockingDown;
        const char* clip;
    } cases[] = {{AnimStates::IDLE, false, "animation/clips/TestDieStand"},
                 {AnimStates::HIT, true, "animation/clips/TestDieGround"},
                 {AnimStates::STANDINGUP, true, "animation/clips/TestDieUp"}};
    for (const auto& c : cases) {
        // Death is not undone, so each row needs a fresh victim.
        CharacterControl* victim = SpawnEnemy("Enemies/TestGrunt", {0, 0, 4}, "Victim");
        victim->_state = c.state;
        victim->SetAnimBool("KnockingDown", c.knockingDown);
        victim->SetHealth(-1000.0f);
        ASSERT_TRUE(victim->IsDeath());
        EXPECT_EQ(victim->_animatorOverrideController->Get("Die").path(), c.clip) << EnumToString(c.state);
        EXPECT_EQ(victim->_state, AnimStates::DEATH);
    }
}

TEST_F(CombatTest, KnockDownBlowsLayTheEnemyDownAndItStandsUp) {
    AttackO blow = Punches()._attacks[0];
    blow._knockDown = true;
    enemy->_attackDirection = 1;
    enemy->MakeReaction(blow, 1.0f, nullptr, true, false);
    EXPECT_EQ(enemy->_state, AnimStates::KNOCKINGDOWN);
    bool lay = false;
    // The limit of 180 frames, three seconds, makes a fighter that never rises fail the test
    // instead of hanging it. KNOCKDOWN is over by the time the loop ends, so it has to be
    // remembered in passing.
    for (int i = 0; i < 180 && enemy->_state != AnimStates::STANDINGUP; ++i) {
        Frames(1);
        lay = lay || enemy->_state == AnimStates::KNOCKDOWN;
    }
    EXPECT_TRUE(lay);  // it flew, landed and lay down
    EXPECT_EQ(enemy->_state, AnimStates::STANDINGUP);
}

}  // namespace
}  // namespace pulp::test
