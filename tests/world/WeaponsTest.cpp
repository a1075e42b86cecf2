// Weapons on the test fighters: taking them up, wearing them out, throwing,
// dropping them when knocked about, and the level handing them to enemies.
// Clip events ("PickWeapon", "ThrowWeapon", "Check4Hit") are fired by hand.
#include <gtest/gtest.h>

#include <algorithm>

#include "fighters/AnimationEvents.h"
#include "fighters/FighterFixture.h"
#include "level/Config.h"
#include "level/LevelDesign.h"
#include "platform/animation/AnimationClip.h"
#include "platform/animation/Animator.h"
#include "platform/physics/Collider.h"
#include "platform/core/Layers.h"
#include "platform/render/MeshRenderer.h"
#include "platform/physics/Rigidbody.h"
#include "platform/core/Scene.h"
#include "presentation/MakeNoise.h"
#include "world/Weapons.h"

namespace pulp::test {
namespace {

// Both constants are numbers for Config::WeaponTemplatePath. Fighters name their starting weapons
// by the same numbers, with 0 for an empty hand.
constexpr int kBat = 1;     // two-handed, no broken model
constexpr int kWrench = 2;  // right-handed, broken model, two swings

// Sets the player at z = 1 facing a passive enemy at z = 2, and offers helpers that lay a weapon
// down, take it up and swing it. Cases move a fighter from one state to the next by hand, mostly
// through ToIDLE, instead of waiting for clips to end. A weapon goes from lying free to picked,
// held, spent, thrown and then free again or out of the scene, and the cases follow it along that
// way.
class WeaponsTest : public FighterTest {
protected:
    void SetUp() override {
        Stage();
        enemy = SpawnEnemy("Enemies/TestArmed", {0, 0, 2});
        // These settings keep the enemy from acting by itself, so a change in its health or hands
        // comes from the case alone.
        enemy->_enemyControl->_eskivFreq = 0;
        enemy->_enemyControl->_defenceFreq = -1;
        enemy->_enemyControl->_attackFreq = 0;
        enemy->_enemyControl->_canPickWeapon = false;
        enemy->_maximumHealth = enemy->_currentHealth = 100.0f;
        Settle();
        manager->_clampCharacterPositions = false;
        // Hands at chest height, as on the game's fighters, so held weapons are off the ground.
        for (CharacterControl* f : {player, enemy}) {
            f->RightHandWeaponHolder->SetLocalPosition({0.2f, 1.2f, 0.3f});
            f->LeftHandWeaponHolder->SetLocalPosition({-0.2f, 1.2f, 0.3f});
        }
        // Placed only after settling, so that the distances the cases rely on are exact.
        Place(player, {0, 0, 1});
        Place(enemy, {0, 0, 2});
        Frames(1);
    }
    static void Place(CharacterControl* f, const Vec3& at) { f->object().SetPosition(at); }
    // A weapon lying on the ground, registered with the level.
    Weapons* Lay(int number, const Vec3& at) {
        Object* o = engine.scene()->Instantiate(Config::WeaponTemplatePath(number), at, kIdentityRotation);
        // Gives the new weapon its start-up before the case uses it. It also moves everything else
        // on the stage on by a frame.
        Frames(1);
        return o->GetComponent<Weapons>();
    }
    void Fire(CharacterControl* f, const char* event) {
        f->_animationEvents->OnAnimationEvent(event, {});
    }
    // Picks up whatever is in reach with the punch button, to the hand closing on it.
    void Take(CharacterControl* f) {
        f->PunchCombo();
        // A fatal check inside a helper leaves only the helper. The case goes on, so it needs
        // checks of its own where it depends on the weapon being held.
        ASSERT_EQ(f->_state, AnimStates::PICK);
        Fire(f, "PickWeapon");
        f->ToIDLE();
    }
    // One full blow, with both fighters put back to idle afterwards so that it can be repeated at
    // once. Without that the enemy would stay in its reaction to the first blow.
    void Swing() {
        player->PunchCombo();
        player->Check4Hit();
        player->AttackLock();
        player->ToIDLE();
        enemy->ToIDLE();
        Frames(1);
    }
    // Searches everything played since the start of the case, so it tells that a sound was heard,
    // not when or how often.
    bool Played(const std::string& sound) const {
        const auto& played = manager->_makeNoise->played();
        return std::find(played.begin(), played.end(), sound) != played.end();
    }
    // The visible model is the first child, and its shared material tells a glowing free weapon
    // from a plain one that has been taken.
    static std::string Material(const Weapons* w) {
        return w->object().children().front()->GetComponent<MeshRenderer>()->sharedMaterial().path();
    }
    CharacterControl* enemy = nullptr;
};

TEST_F(WeaponsTest, ThePunchTakesTheNearestFreeWeaponInReachInsteadOfPunching) {
    Place(enemy, {0, 0, 8});
    // From the player at z = 1 this one is about 0.85 away, the next about 0.36 and the last 1.3.
    // The farther one is laid first, so the order of laying cannot give the right answer by
    // chance.
    Weapons* far = Lay(kWrench, {0.6f, 0.05f, 1.6f});
    Weapons* near = Lay(kWrench, {0.3f, 0.05f, 1.2f});
    Weapons* outOfReach = Lay(kWrench, {0, 0.05f, 2.3f});
    Frames(1);
    EXPECT_EQ(player->_weaponsInRange.size(), 2u);
    EXPECT_EQ(Material(near), "materials/Glow");  // lying free, it glows

    player->PunchCombo();
    EXPECT_EQ(player->_state, AnimStates::PICK);
    // The lock and _pickedWeapon last from the punch until the PickWeapon event; the weapon counts
    // as taken from the first moment, before it is in the hand.
    EXPECT_TRUE(player->_attackLock);
    EXPECT_EQ(player->_pickedWeapon, near);
    EXPECT_TRUE(near->_picked);
    EXPECT_TRUE(near->_myRigidBody->isKinematic);
    EXPECT_EQ(Material(near), "materials/Plain");
    // The damage is worked out when the weapon is taken, from its own damage and the multiplier of
    // whoever takes it.
    EXPECT_FLOAT_EQ(near->_currentDamage, near->_damage * player->_weaponDamageMuliplyer);
    // The animator gets 1 for the right hand and -1 for the left, so one value chooses the side of
    // the reaching movement.
    EXPECT_FLOAT_EQ(player->_animator->GetFloat("PickHand"), 1.0f);
    EXPECT_EQ(near->holdedHand, Hand::Right);

    Fire(player, "PickWeapon");
    EXPECT_EQ(near->object().parent(), player->RightHandWeaponHolder);
    EXPECT_EQ(near->object().localPosition(), Vec3(0.0f));
    EXPECT_EQ(player->_pickedWeapon, nullptr);
    EXPECT_FALSE(player->_attackLock);
    EXPECT_TRUE(Played("Pick"));
    // The list of weapons in reach is brought up to date by a frame, not by the pick-up itself.
    Frames(1);
    EXPECT_EQ(player->_weaponsInRange, std::vector<Weapons*>{far});  // taken weapons leave the reach list
    EXPECT_FALSE(outOfReach->_picked);
}

TEST_F(WeaponsTest, HandsFillRightThenLeftAndATwoHandedWeaponNeedsBoth) {
    Place(enemy, {0, 0, 8});
    Weapons* first = Lay(kWrench, {0, 0.05f, 1.3f});
    // Three wrenches on the same spot, 0.3 from the player; the bat at 0.1 is nearer. Which wrench
    // is taken first does not matter to the checks below.
    Weapons* second = Lay(kWrench, {0, 0.05f, 1.3f});
    Weapons* third = Lay(kWrench, {0, 0.05f, 1.3f});
    Weapons* bat = Lay(kBat, {0, 0.05f, 0.9f});

    // Nearest first is the bat; with empty hands it is taken with both.
    Take(player);
    EXPECT_EQ(bat->holdedHand, Hand::Both);
    // A weapon for both hands still has a single parent, and that is the right hand's holder.
    EXPECT_EQ(bat->object().parent(), player->RightHandWeaponHolder);
    player->PunchCombo();  // nothing more fits: the punch swings the bat
    EXPECT_EQ(player->_state, AnimStates::ATTACK);
    EXPECT_EQ(player->_usedWeapon, bat);
    EXPECT_FALSE(first->_picked);

    player->AttackLock();
    player->ToIDLE();
    player->DropWeapon();
    // Left where it fell, the bat would again be the nearest weapon, so it is moved 4 units away
    // and a frame run to take it out of reach.
    bat->object().SetPosition({0, 0.05f, 5});
    Frames(1);

    Take(player);
    Take(player);
    EXPECT_FLOAT_EQ(player->_animator->GetFloat("PickHand"), -1.0f);
    ASSERT_EQ(player->_holdedWeaopons.size(), 2u);
    EXPECT_EQ(player->_holdedWeaopons[0]->holdedHand, Hand::Right);
    EXPECT_EQ(player->_holdedWeaopons[1]->holdedHand, Hand::Left);
    EXPECT_EQ(player->_holdedWeaopons[1]->object().parent(), player->LeftHandWeaponHolder);
    player->PunchCombo();  // a third is refused: both hands full, the punch swings
    EXPECT_EQ(player->_state, AnimStates::ATTACK);
    EXPECT_EQ(player->_holdedWeaopons.size(), 2u);
    // Adding the flags counts how many wrenches were taken, whichever two they were.
    EXPECT_EQ(first->_picked + second->_picked + third->_picked, 2);
}

TEST_F(WeaponsTest, OnlyAnIdleFighterNotCarryingAnythingPicksUp) {
    Weapons* w = Lay(kWrench, {0, 0.05f, 1.3f});
    // In both states a free weapon lies within reach, and still the punch must be a bare-handed
    // one that leaves it alone.
    for (AnimStates s : {AnimStates::DEFENCE, AnimStates::ATTACK}) {
        player->_state = s;
        player->PunchCombo();
        EXPECT_FALSE(w->_picked) << static_cast<int>(s);
        EXPECT_EQ(player->_state, AnimStates::ATTACK) << static_cast<int>(s);  // an ordinary punch
        EXPECT_EQ(player->_usedWeapon, nullptr);
        player->AttackLock();
        player->ToIDLE();
    }
    // Still idle here, so the carrying flag alone has to prevent the pick-up.
    player->_lifting = true;
    player->PunchCombo();
    EXPECT_FALSE(w->_picked);
    player->_lifting = false;
}

TEST_F(WeaponsTest, TwoWeaponsSwingInTurnAndTheOffHandOneSwingsMirrored) {
    Place(enemy, {0, 0, 8});
    // At 0.2 and 0.4 from the player the nearer one is taken first and goes to the right hand, the
    // other to the left.
    Lay(kWrench, {0, 0.05f, 1.2f});
    Lay(kWrench, {0, 0.05f, 1.4f});
    Take(player);
    Take(player);
    Weapons* right = player->_holdedWeaopons[0];
    Weapons* left = player->_holdedWeaopons[1];
    // A reference to the weapon's own record, not a copy, so the checks after the loop would see
    // any change made by swinging.
    const AttackO& own = right->_weaponAttacks[0];
    // The third turn shows that the order wraps round to the right hand again.
    for (Weapons* expected : {right, left, right}) {
        player->PunchCombo();
        EXPECT_EQ(player->_usedWeapon, expected);
        const bool offHand = expected == left;
        EXPECT_EQ(player->_currentAttackObject.Attack._mirrorAnimation, offHand);
        // The record says Left. For the off hand the mirrored copy must say Right, otherwise the
        // victim would react to the wrong side.
        EXPECT_EQ(player->_currentAttackObject._attackDirection,
                  offHand ? AttackDirection::Right : AttackDirection::Left);
        EXPECT_FLOAT_EQ(player->_currentDamage, expected->_currentDamage);
        player->AttackLock();
        player->ToIDLE();
    }
    // The weapon's own records are never changed by mirroring.
    EXPECT_FALSE(own.Attack._mirrorAnimation);
    EXPECT_EQ(own._attackDirection, AttackDirection::Left);
    EXPECT_FALSE(left->_weaponAttacks[0].Attack._mirrorAnimation);
}

TEST_F(WeaponsTest, CountedHitsWearTheWeaponItBreaksAndTheNextPunchThrowsIt) {
    Weapons* w = Lay(kWrench, {0, 0.05f, 1.2f});
    Take(player);
    // The intact model and the broken one are separate objects; breaking the weapon hides the
    // first and shows the second.
    Object* intact = w->object().children()[0];
    ASSERT_FALSE(w->_broken->activeSelf());

    const float before = enemy->_currentHealth;
    Swing();
    // The wrench starts with two uses and a counted hit takes one, so this leaves 1.
    EXPECT_EQ(w->_useCount, 1);
    // The enemy loses exactly the damage set on the weapon when it was taken.
    EXPECT_NEAR(enemy->_currentHealth, before - w->_currentDamage, 1e-4f);
    EXPECT_TRUE(Played("WrenchHit"));

    // A blow on someone lying does not wear it.
    enemy->_state = AnimStates::KNOCKINGDOWN;
    Swing();
    EXPECT_EQ(w->_useCount, 1);
    enemy->_state = AnimStates::IDLE;

    Swing();
    // The second counted hit uses up the last of the two and swaps the models at once.
    EXPECT_EQ(w->_useCount, 0);
    EXPECT_FALSE(intact->activeSelf());
    EXPECT_TRUE(w->_broken->activeSelf());
    EXPECT_TRUE(Played("WrenchBreak"));

    const float health = enemy->_currentHealth;
    player->PunchCombo();  // spent: thrown, not swung
    EXPECT_EQ(player->_state, AnimStates::ATTACK);
    EXPECT_EQ(player->_throwedWeapon, w);
    // The punch replaces the swing damage with the throw damage, again times the player's
    // multiplier.
    EXPECT_FLOAT_EQ(w->_currentDamage, w->_throwDamage * player->_weaponDamageMuliplyer);
    // The enemy is not hurt yet: the weapon stays in the hand until the ThrowWeapon event lets it
    // go.
    EXPECT_FLOAT_EQ(enemy->_currentHealth, health);
}

TEST_F(WeaponsTest, ThrowDamageDoublesInPowerUpMode) {
    Weapons* w = Lay(kWrench, {0, 0.05f, 1.2f});
    Take(player);
    // With no uses left the next punch is a throw, so the case need not wear the weapon out first.
    w->_useCount = 0;
    // The 1.2 only puts the player into the mode; the damage is multiplied by a fixed 2, not by
    // 1.2.
    player->_powerUpSpeedMultiplyer = 1.2f;
    player->PunchCombo();
    EXPECT_FLOAT_EQ(w->_currentDamage, 2.0f * w->_throwDamage * player->_weaponDamageMuliplyer);
}

TEST_F(WeaponsTest, AThrownWeaponStrikesOnceSkipsTheFallenAndBecomesFreeWhereItLands) {
    Place(enemy, {0, 0, 4});
    // Stands between the thrower at 1 and the enemy at 4, so the weapon has to pass the fallen one
    // before it reaches its mark.
    CharacterControl* lying = SpawnEnemy("Enemies/TestArmed", {0, 0, 3}, "E2");
    lying->_enemyControl->_attackFreq = 0;
    lying->_maximumHealth = lying->_currentHealth = 100.0f;
    Frames(1);
    lying->_state = AnimStates::KNOCKDOWN;
    Weapons* w = Lay(kWrench, {0, 0.05f, 1.2f});
    Take(player);
    w->_useCount = 0;
    const float enemyBefore = enemy->_currentHealth;

    player->PunchCombo();
    Fire(player, "ThrowWeapon");
    // The event takes the weapon from the hand, gives it back to physics and uses up one throw,
    // all before the next frame.
    EXPECT_TRUE(player->_holdedWeaopons.empty());
    EXPECT_EQ(w->object().parent(), nullptr);
    EXPECT_FALSE(w->_myRigidBody->isKinematic);
    EXPECT_TRUE(w->_throwed);
    EXPECT_FLOAT_EQ(w->_throwCount, 1.0f);
    // In flight it must not be offered to anyone as a free weapon.
    EXPECT_EQ(std::count(manager->_availableWeapons.begin(), manager->_availableWeapons.end(), w), 0);

    int hits = 0;
    float last = enemyBefore;
    for (int i = 0; i < 120; ++i) {
        lying->_state = AnimStates::KNOCKDOWN;  // stays down the whole flight
        Frames(1);
        // Counts the frames in which health fell. The total loss is compared with a single hit
        // below, so two hits in one frame would show as well.
        if (enemy->_currentHealth < last) ++hits;
        last = enemy->_currentHealth;
    }
    EXPECT_EQ(hits, 1);
    EXPECT_NEAR(enemy->_currentHealth, enemyBefore - w->_currentDamage, 1e-4f);
    EXPECT_FLOAT_EQ(lying->_currentHealth, 100.0f);
    EXPECT_FALSE(w->_throwedCheck);
    // Landed with a throw left: free again and glowing.
    EXPECT_FALSE(w->_throwed);
    EXPECT_FALSE(w->_picked);
    EXPECT_EQ(std::count(manager->_availableWeapons.begin(), manager->_availableWeapons.end(), w), 1);
    EXPECT_EQ(Material(w), "materials/Glow");
}

TEST_F(WeaponsTest, AThrowAtPointBlankBarelyLeavesTheHandAndTheLastThrowVanishes) {
    Weapons* w = Lay(kBat, {0, 0.05f, 1.2f});
    Take(player);
    w->_useCount = 0;
    // Someone standing at the hand, busy picking something up: the throw is
    // point-blank, yet the weapon cannot strike them, so nothing overrides its push.
    Place(enemy, {0, 0, 1.3f});
    enemy->_state = AnimStates::PICK;
    Frames(1);
    player->PunchCombo();
    Fire(player, "ThrowWeapon");
    Frames(3);
    // The 0.1 push is a twentieth of this weapon's full throw.
    EXPECT_GT(w->_myRigidBody->velocity().z, 0.2f);
    EXPECT_LT(w->_myRigidBody->velocity().z, 1.0f);
    EXPECT_FLOAT_EQ(enemy->_currentHealth, 100.0f);
    // Waits until the weapon has come to rest, for at most a second and a half.
    for (int i = 0; i < 90 && w->_throwed; ++i) Frames(1);
    EXPECT_FALSE(w->_throwed);
    // Its only throw is used up: never free again, it blinks and leaves the scene.
    EXPECT_EQ(std::count(manager->_allWeapons.begin(), manager->_allWeapons.end(), w), 0);
    EXPECT_EQ(std::count(manager->_availableWeapons.begin(), manager->_availableWeapons.end(), w), 0);
    // The id is kept because the weapon is destroyed during the frames below, and its pointer must
    // not be used to find that out.
    const std::uint64_t id = w->object().id();
    Frames(100);  // half a second, then the blinking
    ASSERT_NE(ById(id), nullptr);
    EXPECT_TRUE(w->object().activeSelf());
    // This brings the wait to 180 frames, three seconds, after which the blinking must be over.
    Frames(80);
    EXPECT_EQ(ById(id), nullptr);
}

TEST_F(WeaponsTest, AVanishedWeaponLeavesTheSceneOnceNoHandHoldsItAndNoLivingEnemyWalksToIt) {
    Weapons* w = Lay(kWrench, {0, 0.05f, 1.2f});
    Take(player);
    // The blow makes the player remember this weapon in _usedWeapon, so the case can later see
    // that reference cleared.
    Swing();
    ASSERT_EQ(player->_usedWeapon, w);
    // Thrown at the enemy right in front, it strikes and is gone at once.
    w->_useCount = 0;
    // Hides the weapon as soon as it strikes, instead of letting it land and become free.
    w->_instantHide = true;
    player->PunchCombo();
    Fire(player, "ThrowWeapon");
    for (int i = 0; i < 30 && w->object().activeSelf(); ++i) Frames(1);
    ASSERT_FALSE(w->object().activeSelf());
    ASSERT_EQ(enemy->_state, AnimStates::HIT);
    const std::uint64_t id = w->object().id();

    // Knocked about before its brain saw the weapon taken, the enemy still
    // walks to it in its mind: the weapon stays, hidden.
    EnemyControl* brain = enemy->_enemyControl;
    // Set by hand to create the one reference that keeps a hidden weapon in the scene. The 60
    // frames that follow would otherwise be enough to remove it.
    brain->_gonnaPickWeapon = w;
    Frames(60);
    ASSERT_NE(ById(id), nullptr);
    EXPECT_EQ(brain->_gonnaPickWeapon, w);

    // Dead, the enemy never thinks of it again: the weapon goes, and every mention with it.
    enemy->ToIDLE();
    enemy->SetHealth(-1000.0f);
    ASSERT_TRUE(enemy->IsDeath());
    Frames(40);
    EXPECT_EQ(ById(id), nullptr);
    // References to the weapon must be cleared when it goes, or they would point to a destroyed
    // object.
    EXPECT_EQ(brain->_gonnaPickWeapon, nullptr);
    EXPECT_EQ(player->_usedWeapon, nullptr);
    EXPECT_EQ(player->_throwedWeapon, nullptr);
    // The weapon no longer exists, so from here its pointer is only compared, never followed.
    EXPECT_EQ(std::count(manager->_allWeapons.begin(), manager->_allWeapons.end(), w), 0);
    EXPECT_EQ(std::count(manager->_availableWeapons.begin(), manager->_availableWeapons.end(), w), 0);

    // A weapon in a hand is never taken out of the scene, whatever asks for it.
    player->AttackLock();
    player->ToIDLE();
    Weapons* held = Lay(kWrench, {0, 0.05f, 1.2f});
    Take(player);
    ASSERT_EQ(player->_holdedWeaopons, std::vector<Weapons*>{held});
    const std::uint64_t heldId = held->object().id();
    // Asks for the removal directly. Since a hand holds the weapon, it must still be there and in
    // place after a second.
    held->Clear();
    Frames(60);
    ASSERT_NE(ById(heldId), nullptr);
    EXPECT_EQ(held->object().parent(), player->RightHandWeaponHolder);
}

TEST_F(WeaponsTest, HeavyBlowsAndDeathMakeTheHolderDropEverythingButNormalHitsDoNot) {
    enemy->_rightHandWeapon = kWrench;
    // Gives the enemy the weapon named by its number at once, without the picking state or its
    // event.
    enemy->AlreadyHasWeapon();
    ASSERT_EQ(enemy->_holdedWeaopons.size(), 1u);
    Weapons* w = enemy->_holdedWeaopons[0];
    EXPECT_EQ(w->object().parent(), enemy->RightHandWeaponHolder);
    Frames(1);

    // Copies are changed here and below, so the player's own punch keeps its values.
    AttackO normal = player->_punches[0]->_attacks[0];
    normal._poweredAttack = normal._knockDown = false;
    // The blow travels against the way the enemy faces, so it comes from the front.
    enemy->_attackDirection = -enemy->_direction;
    enemy->MakeReaction(normal, 1.0f, nullptr, true, false);
    EXPECT_EQ(enemy->_holdedWeaopons.size(), 1u);
    enemy->ToIDLE();

    // Differs from the normal blow in one flag only, so that flag must be what makes the enemy let
    // go.
    AttackO heavy = normal;
    heavy._poweredAttack = true;
    // Set beforehand so the check can see the drop clear it; a weapon still marked as wanted would
    // not be properly free.
    w->_enemyWantsToPick = true;
    enemy->MakeReaction(heavy, 1.0f, nullptr, true, false);
    EXPECT_TRUE(enemy->_holdedWeaopons.empty());
    EXPECT_FALSE(w->_picked);
    EXPECT_FALSE(w->_enemyWantsToPick);
    EXPECT_EQ(w->object().parent(), nullptr);
    EXPECT_FALSE(w->_myRigidBody->isKinematic);
    EXPECT_EQ(Material(w), "materials/Glow");
    Frames(3);
    // After three frames of falling it still moves upwards, so it was tossed and not merely let
    // go.
    EXPECT_GT(w->_myRigidBody->velocity().y, 0.5f);  // tossed up a little

    // Death lets go as well.
    enemy->ToIDLE();
    enemy->_leftHandWeapon = kWrench;
    // Emptied so that only the left hand is armed this time, which also tries the other holder.
    enemy->_rightHandWeapon = 0;
    enemy->AlreadyHasWeapon();
    Weapons* second = enemy->_holdedWeaopons.at(0);
    EXPECT_EQ(second->object().parent(), enemy->LeftHandWeaponHolder);
    // The blow is the normal one that made nobody drop anything above; its 1000 damage kills, so
    // death alone must open the hand.
    enemy->MakeReaction(normal, 1000.0f, nullptr, true, false);
    EXPECT_EQ(enemy->_state, AnimStates::DEATH);
    EXPECT_TRUE(enemy->_holdedWeaopons.empty());
    EXPECT_FALSE(second->_picked);
}

TEST_F(WeaponsTest, AWeaponLetGoInsideItsHoldersBodyDoesNotShoveTheHolder) {
    // Hands reach into the body in many poses; the weapon falling from there
    // must not push its holder about (it used to send fighters through the floor).
    enemy->RightHandWeaponHolder->SetLocalPosition({0, 0.9f, 0});
    enemy->_rightHandWeapon = kWrench;
    enemy->AlreadyHasWeapon();
    Frames(5);
    const Vec3 before = enemy->object().position();
    enemy->DropWeapon();
    for (int i = 0; i < 60; ++i) {
        Frames(1);
        // Checked after every frame for a second, so a shove that is later undone is caught too.
        ASSERT_LT(glm::distance(enemy->object().position(), before), 0.05f) << i;
    }
}

TEST_F(WeaponsTest, DroppedWeaponsTumbleDownNearByAndStayInTheStreet) {
    // The toss spins them; a spin out of bounds used to fling them off the stage.
    for (int i = 0; i < 6; ++i) {
        // Several rounds, because a single drop would show only one way of tumbling.
        enemy->_rightHandWeapon = kWrench;
        enemy->AlreadyHasWeapon();
        Frames(1);
        // A copy, as dropping empties the fighter's own list.
        std::vector<Weapons*> dropped = enemy->_holdedWeaopons;
        const Vec3 from = dropped.front()->object().position();
        enemy->DropWeapon();
        float highest = from.y;
        for (int f = 0; f < 180; ++f) {
            Frames(1);
            // The peak is tracked over three seconds, since a weapon flung high could be back on
            // the ground by the end.
            highest = std::max(highest, dropped.front()->object().position().y);
        }
        const Vec3 at = dropped.front()->object().position();
        EXPECT_LT(highest, from.y + 2.0f) << i;
        // The final height must lie between -0.2 and 0.5: on the street, neither sunk through it
        // nor still in the air.
        EXPECT_GT(at.y, -0.2f) << i;
        EXPECT_LT(at.y, 0.5f) << i;
        EXPECT_LT(std::abs(at.z - from.z), 2.0f) << i;
        // The small margin allows for rounding when the spin sits exactly at the limit.
        EXPECT_LE(glm::length(dropped.front()->_myRigidBody->angularVelocity()), Weapons::kMaxSpin + 1e-3f) << i;
        enemy->_rightHandWeapon = 0;
    }
}

TEST_F(WeaponsTest, StartingWithATwoHandedWeaponIgnoresTheOneHandedOnes) {
    enemy->_bothtHandWeapon = kBat;
    // Both single hands are given numbers too, so they would be filled if the two-handed weapon
    // did not come first.
    enemy->_leftHandWeapon = enemy->_rightHandWeapon = kWrench;
    enemy->AlreadyHasWeapon();
    ASSERT_EQ(enemy->_holdedWeaopons.size(), 1u);
    EXPECT_EQ(enemy->_holdedWeaopons[0]->holdedHand, Hand::Both);
    EXPECT_EQ(enemy->_holdedWeaopons[0]->object().parent(), enemy->RightHandWeaponHolder);
}

TEST_F(WeaponsTest, TheLevelArmsEnteringEnemiesByTheChanceOfTheEntryDrawn) {
    LevelDesignScript& design = *manager->_levelDesignScript;
    // The offers hold a weapon number and a chance in percent. The cases cover no offer, a chance
    // of 0, a chance of 100, and a certain offer to an enemy that has a weapon of its own.
    struct Case {
        std::vector<GiveWeapon> offers;
        int alreadyHolding;
        bool armed;
    };
    const Case cases[] = {
        {{}, 0, false},
        {{{kWrench, 0}}, 0, false},
        {{{kWrench, 100}}, 0, true},
        {{{kWrench, 100}}, kBat, false},  // came armed: keeps its own
    };
    int n = 0;
    for (const Case& c : cases) {
        CharacterControl* e = SpawnEnemy("Enemies/TestArmed", {0, 0, 6}, "G" + std::to_string(n++));
        design._giveWeapons = c.offers;
        // Only the number is set and AlreadyHasWeapon is not called, so the bat is not in the
        // hand. An empty list in the last case therefore means that the offer was refused.
        e->_bothtHandWeapon = c.alreadyHolding;
        manager->GiveWeapon(e->_enemyControl);
        EXPECT_EQ(!e->_holdedWeaopons.empty(), c.armed) << n;
        if (c.armed) {
            EXPECT_EQ(e->_rightHandWeapon, kWrench);
            EXPECT_EQ(e->_holdedWeaopons[0]->object().parent(), e->RightHandWeaponHolder);
        }
    }
    // A 30 percent offer arms about three in ten.
    design._giveWeapons = {{kWrench, 30}};
    int armed = 0;
    // The mean is 60 with a standard deviation of about 6.5, so the limits of 35 and 85 lie nearly
    // four deviations away.
    for (int i = 0; i < 200; ++i) {
        CharacterControl* e = SpawnEnemy("Enemies/TestArmed", {0, 0, 6}, "R" + std::to_string(i));
        manager->GiveWeapon(e->_enemyControl);
        armed += e->_holdedWeaopons.empty() ? 0 : 1;
    }
    EXPECT_GT(armed, 35);
    EXPECT_LT(armed, 85);
}

TEST_F(WeaponsTest, AnEnemyWalksToAWeaponOnItsSideTakesItAndThrowsItWhenSpent) {
    EnemyControl* brain = enemy->_enemyControl;
    // SetUp turned weapon picking off; here the enemy has to look for one by itself.
    brain->_canPickWeapon = true;
    brain->_iSaw = true;
    Place(player, {0, 0, 0});
    Place(enemy, {0, 0, 6});
    // Beyond the player as the enemy sees it, and 7 units from it; the other lies 2 units away on
    // the enemy's own side.
    Weapons* behindPlayer = Lay(kWrench, {0, 0.05f, -1});
    Weapons* onItsWay = Lay(kWrench, {0, 0.05f, 4});
    Frames(2);
    EXPECT_EQ(brain->_gonnaPickWeapon, onItsWay);
    EXPECT_TRUE(onItsWay->_enemyWantsToPick);
    // Allows up to four seconds for the walk. The weapon joins the held list when the pick-up
    // begins, so the loop ends before the event that puts it in the hand.
    for (int i = 0; i < 240 && enemy->_holdedWeaopons.empty(); ++i) Frames(1);
    ASSERT_EQ(enemy->_holdedWeaopons.size(), 1u);
    EXPECT_EQ(enemy->_holdedWeaopons[0], onItsWay);
    EXPECT_FALSE(behindPlayer->_picked);
    Fire(enemy, "PickWeapon");
    enemy->ToIDLE();

    // Spent, it is thrown from within 3.5 of where the enemy wants to stand.
    onItsWay->_useCount = 0;
    brain->_attackFreq = 100;
    brain->_combatLock = false;
    brain->_dontMove = false;
    // From 2.5 to the wanted place at 0.5 is 2 units, inside the limit of 3.5.
    Place(enemy, {0, 0, 2.5f});
    brain->destinationPos = {0, 0, 0.5f};
    // Combat is called directly, so the throw must be decided in this one call and not after some
    // frames.
    EXPECT_TRUE(brain->Combat());
    EXPECT_EQ(enemy->_throwedWeapon, onItsWay);
}

// The game's own weapons, loaded as the level loads them.
TEST(GameWeaponsTest, EveryWeaponNumberNamesATemplateTheFighterCanUse) {
    // Uses an engine and an empty scene of its own, without the fixture, since only the templates
    // are examined and nobody fights.
    Engine engine(PULP_ASSETS_DIR, 1);
    Scene& scene = engine.NewScene("weapons");
    // Tells whether an attack's clip carries the named event; an attack without a clip has none.
    const auto hasEvent = [](const AttackO& a, std::string_view name) {
        if (!a.Attack._animation) return false;
        for (const auto& e : a.Attack._animation->events)
            if (e.function == name) return true;
        return false;
    };
    // Starts at 1 because number 0 stands for no weapon.
    for (int n = 1; n < static_cast<int>(Config::WeaponNames.size()); ++n) {
        const std::string path = Config::WeaponTemplatePath(n);
        // Adds the template's path to each failure in this round, so the message tells which
        // weapon is at fault.
        SCOPED_TRACE(path);
        Object* o = scene.Instantiate(path, Vec3(0.0f), kIdentityRotation);
        auto* w = o->GetComponent<Weapons>();
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(o->layer(), NameToLayer("Item"));
        EXPECT_NE(o->GetComponent<Rigidbody>(), nullptr);
        EXPECT_NE(o->GetComponent<Collider>(), nullptr);
        ASSERT_FALSE(o->children().empty());
        EXPECT_NE(o->children().front()->GetComponent<MeshRenderer>(), nullptr);
        EXPECT_NE(w->_flickerEffect, nullptr);
        // The broken model is optional, but where there is one it must start hidden, or it would
        // show along with the intact one.
        if (w->_broken) EXPECT_FALSE(w->_broken->activeSelf());
        EXPECT_GT(w->_useCount, 0);
        EXPECT_GT(w->_throwCount, 0.0f);
        EXPECT_GT(w->_throwAttack.CollSize.x, 0.0f);
        // The hand lets go only on this event. Without it a throw would start and the weapon would
        // never leave the fighter.
        EXPECT_TRUE(hasEvent(w->_throwAttack, "ThrowWeapon"));
        ASSERT_FALSE(w->_weaponAttacks.empty());
        // Every swing needs its event too, as that is the moment the blow is tested against
        // whoever stands in reach.
        for (const AttackO& a : w->_weaponAttacks) EXPECT_TRUE(hasEvent(a, "Check4Hit"));
    }
}

}  // namespace
}  // namespace pulp::test
