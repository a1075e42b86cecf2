// Breakable scenery, bananas and the falling crates, on the prop stage: three
// boxes at set-up and crates due every half second.
#include <gtest/gtest.h>

#include "camera_effects/Flicker.h"
#include "fighters/FighterFixture.h"
#include "level/LevelDesign.h"
#include "platform/physics/Rigidbody.h"
#include "presentation/MakeNoise.h"
#include "world/Banana.h"
#include "world/BreakableObj.h"
#include "world/Orange.h"

namespace pulp::test {
namespace {

// Puts the prop stage into a quiet, running state and gives the cases short ways to reach its
// boxes, crates, oranges and bananas. The cases share the one manager, player and scene of the
// base fixture. They set fields by hand, run a number of frames and then read the result, with
// about sixty frames to the second.
class BreakablesTest : public FighterTest {
protected:
    void SetUp() override {
        Stage(1, 0, "PropStage");
        design = manager->_levelDesignScript;
        Frames(1);  // the level starts, and with it the crate timer
        // Zeroed only after the first frame: the timer is not started for a design whose chance is
        // 0, and the timer case expects to find it running.
        design->_dropPercent = 0;  // no crates unless a case asks for them
        Settle();
        // With this off, positions set by hand stay as set, such as an enemy placed at z = 20.
        manager->_clampCharacterPositions = false;
    }
    // The name must belong to an object of the stage that has a BreakableObj, as the lookup is
    // followed without a check.
    BreakableObj* Box(const std::string& name) const {
        return engine.scene()->Find(name)->GetComponent<BreakableObj>();
    }
    // Tells crates from the stage's own boxes by object name. Cases take back() as the crate
    // dropped last, so they rely on the search listing objects in the order they were made.
    std::vector<BreakableObj*> Crates() const {
        std::vector<BreakableObj*> out;
        for (BreakableObj* b : engine.scene()->FindComponents<BreakableObj>(true))
            if (b->object().name() == "Crate") out.push_back(b);
        return out;
    }
    // Counts an orange only while its object is active, so those still waiting hidden in the pool
    // are left out.
    std::vector<Orange*> ShownOranges() const {
        std::vector<Orange*> out;
        for (Orange* o : engine.scene()->FindComponents<Orange>(true))
            if (o->object().activeSelf()) out.push_back(o);
        return out;
    }
    // Instantiating is not enough by itself: Spawn is called as well, and after both the banana is
    // the last entry in the manager's _bananaTransform.
    Banana* MakeBanana(const Vec3& at) {
        Banana* b = engine.scene()->Instantiate("Banana", at, kIdentityRotation)->GetComponent<Banana>();
        b->Spawn(at, 1);
        return b;
    }
    // Holds a pickup still on a spot, as if it had landed there.
    static void Pin(Object& pickup, const Vec3& at) {
        pickup.SetPosition(at);
        // Speed gathered since the last frame would carry the pickup away from the spot, so it is
        // cleared with each move. Callers repeat the call before every frame.
        pickup.GetComponent<Rigidbody>()->SetVelocity(Vec3(0.0f));
    }
    // A passive enemy: it neither attacks nor notices the player by itself. Health starts at 50 of
    // 100, which leaves room to see both healing and damage.
    CharacterControl* Enemy(const Vec3& at, const std::string& name = "E1") {
        CharacterControl* e = SpawnEnemy("Enemies/TestGrunt", at, name);
        e->_enemyControl->_attackFreq = 0;
        e->_enemyControl->_seeDistance = 0.0f;
        e->_enemyControl->_iSaw = false;
        e->_maximumHealth = 100.0f;
        e->_currentHealth = 50.0f;
        return e;
    }
    // Returns a copy, so a caller that needs begin() and end() must keep it in a variable first;
    // two calls would give iterators into two different vectors.
    std::vector<std::string> Sounds() const { return manager->_makeNoise->played(); }

    // Borrowed from the manager in SetUp; the fixture does not own it.
    LevelDesignScript* design = nullptr;
};

TEST_F(BreakablesTest, TheSetUpPoolsEveryBoxsOranges) {
    int sum = 0;
    for (const char* name : {"Box1", "Box2", "Box3"}) {
        // Each box draws 0 to 4 oranges, so three boxes can pool at most 12. The draw may be 0 for
        // one box, which is why only the sum has to be positive.
        const int n = Box(name)->_orangeCount;
        EXPECT_GE(n, 0);
        EXPECT_LT(n, 5);
        sum += n;
    }
    // No enemies on this stage: the pool is the boxes' alone.
    EXPECT_EQ(static_cast<int>(manager->_oranges.size()), sum);
    EXPECT_GT(sum, 0) << "the seed gave every box nothing; the cases below need oranges";
}

TEST_F(BreakablesTest, APunchBreaksABoxItsOrangesLeaveThePoolAndThePiecesLieOnTheGround) {
    BreakableObj* box = Box("Box1");
    // Box1 may have drawn no oranges, so it is given the whole pool. Breaking it must then release
    // all of them and leave the pool empty.
    box->_orangeCount = static_cast<int>(manager->_oranges.size());
    ASSERT_GT(box->_orangeCount, 0);
    Object* pieces = box->_breakeGfx;
    ASSERT_NE(pieces, nullptr);
    EXPECT_FALSE(pieces->activeSelf());
    EXPECT_NE(pieces->parent(), &box->object());  // it outlives the box
    // Up on something, within the punch's reach: the pieces still fall to the ground.
    box->object().SetPosition({0, 0.8f, 1.8f});
    Frames(1);

    const std::size_t poolBefore = manager->_oranges.size();
    // Starting from 1 makes both possible mistakes visible: an advance would give 2 and a reset 0.
    // The later blow at nothing does reset it to 0.
    player->_comboInd = 1;
    player->PunchCombo();
    player->Check4Hit();

    // The box is only hidden at this point. Its pieces appear at its z, but at height 0 instead of
    // the 0.8 it stood at.
    EXPECT_FALSE(box->object().activeSelf());
    EXPECT_TRUE(pieces->activeSelf());
    EXPECT_NEAR(pieces->position().y, 0.0f, 1e-3f);
    EXPECT_NEAR(pieces->position().z, 1.8f, 1e-3f);
    EXPECT_EQ(manager->_oranges.size(), poolBefore - box->_orangeCount);
    const auto shown = ShownOranges();
    ASSERT_EQ(static_cast<int>(shown.size()), box->_orangeCount);
    // One orange object is shown for each one the box held, so every object must be worth exactly
    // 1 or the total would be wrong.
    for (Orange* o : shown) EXPECT_EQ(o->_orangeCount, 1);
    const auto sounds = Sounds();
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "WoodBreak"), 1);
    // Breaking scenery neither advances nor resets a combo.
    EXPECT_EQ(player->_comboInd, 1);

    // Gone for good: the next blow finds nothing and releases nothing more.
    player->ToIDLE();
    Frames(1);
    player->PunchCombo();
    player->Check4Hit();
    EXPECT_EQ(manager->_oranges.size(), poolBefore - box->_orangeCount);
    EXPECT_EQ(player->_comboInd, 0);  // a whiff

    // The pieces lie a second, blink for another, and then nothing of the box
    // is left in the scene.
    const std::uint64_t boxId = box->object().id(), piecesId = pieces->id();
    // With the frame run above this makes 111, about 1.85 seconds, still inside the blinking. The
    // 70 below bring it to 181, about 3 seconds, well past the end.
    Frames(110);
    ASSERT_NE(ById(piecesId), nullptr);
    EXPECT_TRUE(ById(piecesId)->activeSelf());
    EXPECT_NE(ById(boxId), nullptr);
    Frames(70);
    EXPECT_EQ(ById(piecesId), nullptr);
    EXPECT_EQ(ById(boxId), nullptr);
}

TEST_F(BreakablesTest, ABananaHealsThePlayerByItsPercentAndAnEnemyByAQuarter) {
    player->_maximumHealth = 100.0f;
    player->_currentHealth = 50.0f;
    // Twenty units along the street, so neither fighter can reach the banana meant for the other.
    CharacterControl* enemy = Enemy({0, 0, 20});
    enemy->_enemyControl->_canPickBanana = true;
    struct Case {
        CharacterControl* who;
        float expected;
    };
    // Both start at 50 of 100. The player gains 40 and ends at 90; the enemy gains a quarter of
    // that, 10, and ends at 60.
    for (const Case& c : {Case{player, 90.0f}, Case{enemy, 60.0f}}) {
        Banana* banana = MakeBanana(c.who->object().position());
        Object* sparkle = banana->_pickUpEffect;
        ASSERT_NE(sparkle, nullptr);
        EXPECT_FALSE(sparkle->activeSelf());
        EXPECT_EQ(manager->_bananaTransform.back(), &banana->object());
        // A pickup cannot be taken in its first second, so the loop allows 62 frames, just over a
        // second, and ends early once the banana is hidden.
        for (int i = 0; i < 62 && banana->object().activeSelf(); ++i) {
            Pin(banana->object(), c.who->object().position() + Vec3(0, 0.2f, 0));
            Frames(1);
        }
        EXPECT_NEAR(c.who->_currentHealth, c.expected, 1e-4f);
        EXPECT_FALSE(banana->object().activeSelf());
        EXPECT_TRUE(sparkle->activeSelf());
        // Were the sparkle still a child of the banana, hiding the banana would hide it too.
        EXPECT_EQ(sparkle->parent(), nullptr);  // left behind in the world
        EXPECT_TRUE(manager->_bananaTransform.empty());
        // The sparkle plays out; then nothing of the banana is left.
        const std::uint64_t bananaId = banana->object().id(), sparkleId = sparkle->id();
        // After 20 frames the sparkle must still show, and after 80 in all both objects must be
        // gone. Ids are used since the pointers do not outlive the objects.
        Frames(20);
        ASSERT_NE(ById(sparkleId), nullptr);
        EXPECT_TRUE(ById(sparkleId)->activeSelf());
        Frames(60);
        EXPECT_EQ(ById(sparkleId), nullptr);
        EXPECT_EQ(ById(bananaId), nullptr);
    }
}

TEST_F(BreakablesTest, ABananaInReachOfBothGoesToThePlayerAndOnlyHungryEnemiesTakeOne) {
    player->_maximumHealth = 100.0f;
    player->_currentHealth = 50.0f;
    // Stands on the very spot of the player, so distance cannot decide who gets the banana. Its
    // health staying at 50 shows that the healing is not shared either.
    CharacterControl* hungry = Enemy(player->object().position(), "Hungry");
    hungry->_enemyControl->_canPickBanana = true;
    Banana* first = MakeBanana(player->object().position());
    for (int i = 0; i < 62; ++i) {
        Pin(first->object(), player->object().position() + Vec3(0, 0.2f, 0));
        Frames(1);
    }
    EXPECT_NEAR(player->_currentHealth, 90.0f, 1e-4f);
    EXPECT_NEAR(hungry->_currentHealth, 50.0f, 1e-4f);

    // An enemy not allowed to seek bananas walks past one.
    CharacterControl* plain = Enemy({0, 0, 15}, "Plain");
    Banana* second = MakeBanana(plain->object().position());
    // Seventy frames are more than a second, so the delay that guards a fresh pickup cannot be
    // what keeps this banana there.
    for (int i = 0; i < 70; ++i) {
        Pin(second->object(), plain->object().position() + Vec3(0, 0.2f, 0));
        Frames(1);
    }
    EXPECT_TRUE(second->object().activeSelf());
    EXPECT_NEAR(plain->_currentHealth, 50.0f, 1e-4f);
}

TEST_F(BreakablesTest, AFallenPlayerLeavesABananaToAHungryEnemy) {
    player->_maximumHealth = 100.0f;
    player->_currentHealth = 0.0f;
    // The rest makes sense only if health 0 already counts as dead, so the case stops here
    // otherwise.
    ASSERT_TRUE(player->IsDeath());
    CharacterControl* hungry = Enemy(player->object().position(), "Hungry");
    hungry->_enemyControl->_canPickBanana = true;
    hungry->_currentHealth = 50.0f;
    Banana* banana = MakeBanana(player->object().position());
    for (int i = 0; i < 62; ++i) {
        Pin(banana->object(), player->object().position() + Vec3(0, 0.2f, 0));
        Frames(1);
    }
    EXPECT_EQ(player->_currentHealth, 0.0f);
    // Only who takes the banana matters here; the exact amount an enemy gains is checked in the
    // healing case.
    EXPECT_GT(hungry->_currentHealth, 50.0f);
    EXPECT_FALSE(banana->object().activeSelf());
}

TEST_F(BreakablesTest, APickupCannotBeTakenInItsFirstSecond) {
    player->_maximumHealth = 100.0f;
    player->_currentHealth = 50.0f;
    Banana* banana = MakeBanana(player->object().position());
    // Calling front() on an empty vector is undefined, so the case stops before that if the boxes
    // drew no oranges.
    ASSERT_FALSE(manager->_oranges.empty());
    Orange* orange = manager->_oranges.front();
    orange->_orangeCount = 1;
    orange->Spawn(player->object().position());
    // Worked out once, as the player is not moved during the case; both pickups are held on this
    // one point.
    const Vec3 feet = player->object().position() + Vec3(0, 0.2f, 0);
    for (int i = 0; i < 57; ++i) {  // just under a second
        Pin(banana->object(), feet);
        Pin(orange->object(), feet);
        Frames(1);
    }
    EXPECT_TRUE(banana->object().activeSelf());
    EXPECT_TRUE(orange->object().activeSelf());
    EXPECT_NEAR(player->_currentHealth, 50.0f, 1e-4f);
    EXPECT_EQ(manager->_collectedOranges, 0);
    // Six more frames make 63, about 1.05 seconds, so both pickups pass the one-second limit
    // within this loop.
    for (int i = 0; i < 6; ++i) {
        Pin(banana->object(), feet);
        Pin(orange->object(), feet);
        Frames(1);
    }
    EXPECT_FALSE(banana->object().activeSelf());
    EXPECT_FALSE(orange->object().activeSelf());
    EXPECT_NEAR(player->_currentHealth, 90.0f, 1e-4f);
    EXPECT_EQ(manager->_collectedOranges, 1);
}

TEST_F(BreakablesTest, ACrateTickDropsOneArmedCrateOnlyWhenTheLevelRunsAndTheChanceSaysSo) {
    design->_dropPercent = 100;
    // Reset to default values first, so that only the two chances set below differ from a plain
    // crate design.
    design->_dropCrate = {};
    design->_dropCrate._bananaChance = 70;
    design->_dropCrate._spawnChance = 25;
    // Called directly and without running a frame, so the crate is still at its drop height of 6
    // when it is examined.
    manager->DropCrate();
    ASSERT_EQ(Crates().size(), 1u);
    BreakableObj* crate = Crates()[0];
    const Vec3 p = crate->object().position();
    EXPECT_NEAR(p.y, 6.0f, 1e-4f);
    EXPECT_GE(p.x, -1.0f);
    EXPECT_LE(p.x, 1.0f);
    // The street runs along z, so the manager's _left and _right limit z, while x stays within one
    // unit of the middle.
    EXPECT_GE(p.z, manager->_left);
    EXPECT_LE(p.z, manager->_right);
    EXPECT_FLOAT_EQ(crate->_spawnBananaChance, 70.0f);
    EXPECT_FLOAT_EQ(crate->_spawnChance, 25.0f);
    // Powered but without a knock-down: the blow counts as heavy, yet whoever is hit stays on his
    // feet.
    EXPECT_TRUE(crate->_throwAttack._poweredAttack);
    EXPECT_FALSE(crate->_throwAttack._knockDown);
    EXPECT_FLOAT_EQ(crate->_currentDamage, design->_dropCreateDamage);
    // No push of its own: the crate just falls. It is already marked as thrown and checking for
    // hits, so it can strike on the way down.
    EXPECT_EQ(crate->_throwForce, Vec2(0.0f));
    EXPECT_TRUE(crate->_throwed);
    EXPECT_TRUE(crate->_throwedCheck);
    EXPECT_TRUE(crate->_throwDirection == 1 || crate->_throwDirection == -1);
    EXPECT_EQ(crate->HitLayerMask, GetMask({"Player", "DestroyableObject", "Enemy"}));
    EXPECT_FALSE(crate->_myRigidBody->isKinematic);

    // One condition that must stop a drop. clear undoes what set did, so that each condition is
    // tried alone and the next one starts from a level that would drop.
    struct Blocker {
        const char* what;
        std::function<void()> set, clear;
    };
    const std::vector<Blocker> blockers = {
        {"no chance", [&] { design->_dropPercent = 0; }, [&] { design->_dropPercent = 100; }},
        {"level over", [&] { manager->_gameOver = true; }, [&] { manager->_gameOver = false; }},
        {"paused", [&] { engine.SetTimeScale(0.0f); }, [&] { engine.SetTimeScale(1.0f); }},
        {"waiting for input", [&] { playerControl->_waitForInput = true; }, [&] { playerControl->_waitForInput = false; }},
    };
    for (const Blocker& b : blockers) {
        b.set();
        manager->DropCrate();
        // The one crate is the one dropped above; a second would mean the condition did not hold
        // the drop back.
        EXPECT_EQ(Crates().size(), 1u) << b.what;
        b.clear();
    }

    // A chance of 30 drops on about 30 ticks in a hundred.
    design->_dropPercent = 30;
    // The mean is 300 with a standard deviation of about 14.5, so the limits of 240 and 360 lie
    // some four deviations away. No frames run here, so no crate falls and breaks before the
    // count, and the 1 taken off is the first crate.
    for (int i = 0; i < 1000; ++i) manager->DropCrate();
    const int dropped = static_cast<int>(Crates().size()) - 1;
    EXPECT_GT(dropped, 240);
    EXPECT_LT(dropped, 360);
}

TEST_F(BreakablesTest, TheCrateTimerRunsFromTheStartAndStopsAtTheEndsOfALevel) {
    // The stage asks for crates, so its start set the timer going.
    EXPECT_TRUE(manager->IsInvoking("DropCrate"));
    // At 100 every tick drops a crate, so the number of new crates is the number of ticks.
    design->_dropPercent = 100;
    const std::size_t before = Crates().size();
    Frames(31);  // one tick every half second
    EXPECT_EQ(Crates().size(), before + 1);

    manager->GameOver();
    EXPECT_FALSE(manager->IsInvoking("DropCrate"));
    manager->RevivePlayer();
    EXPECT_TRUE(manager->IsInvoking("DropCrate"));
    manager->LevelCompLeted();
    EXPECT_FALSE(manager->IsInvoking("DropCrate"));

    // A design without crates never starts the timer.
    design->_dropPercent = 0;
    // LevelCompLeted has just stopped the timer, so finding it still stopped shows that the
    // revival did not start it.
    manager->RevivePlayer();
    EXPECT_FALSE(manager->IsInvoking("DropCrate"));
}

TEST_F(BreakablesTest, AFallingCrateHurtsWhomItLandsOnAndBreaksOnTheGroundOtherwise) {
    design->_dropPercent = 100;
    // A certain banana from each crate lets the last check count the broken crates by their loot.
    design->_dropCrate._bananaChance = 100;
    player->_maximumHealth = player->_currentHealth = 100.0f;
    manager->DropCrate();
    BreakableObj* onPlayer = Crates().back();
    // Placed straight above the player, at 3.5 instead of the drop height, so that it must land on
    // him. The other falls at z = 30, far from everyone.
    onPlayer->object().SetPosition(player->object().position() + Vec3(0, 3.5f, 0));
    manager->DropCrate();
    BreakableObj* onGround = Crates().back();
    onGround->object().SetPosition({0, 3.5f, 30});
    for (int i = 0; i < 120 && (onPlayer->object().activeSelf() || onGround->object().activeSelf()); ++i) Frames(1);

    EXPECT_FALSE(onPlayer->object().activeSelf());
    EXPECT_NEAR(player->_currentHealth, 100.0f - design->_dropCreateDamage, 1e-4f);
    EXPECT_EQ(player->_state, AnimStates::HIT);  // a heavy blow that does not floor him
    EXPECT_FALSE(onGround->object().activeSelf());
    EXPECT_TRUE(onGround->_breakeGfx->activeSelf());
    // A crate that has met the ground stops looking for someone to hit.
    EXPECT_FALSE(onGround->_throwedCheck);
    EXPECT_EQ(manager->_bananaTransform.size(), 2u);  // each one's loot
}

TEST_F(BreakablesTest, AFighterFlyingIntoABoxBreaksItTowardsWhereItFlew) {
    // A knocked-down enemy flies backwards into the box behind it.
    BreakableObj* box = Box("Box1");
    // A certain banana serves as the pointer: the side it flies to shows the direction the box was
    // broken in.
    box->_spawnBananaChance = 100;
    box->object().SetPosition({0, 0, 4.2f});
    CharacterControl* enemy = Enemy({0, 0, 3});
    Frames(2);
    // A copy, so the knock-down added here does not change the player's own punch.
    AttackO blow = player->_punches[0]->_attacks[0];
    blow._knockDown = true;
    // 1 means along +z, from the enemy at 3 towards the box at 4.2.
    enemy->_attackDirection = 1;
    enemy->MakeReaction(blow, 1.0f, nullptr, true, false);
    ASSERT_EQ(enemy->_state, AnimStates::KNOCKINGDOWN);
    for (int i = 0; i < 90 && box->object().activeSelf(); ++i) Frames(1);
    EXPECT_FALSE(box->object().activeSelf());
    ASSERT_FALSE(manager->_bananaTransform.empty());
    Object* banana = manager->_bananaTransform.back();
    Frames(10);
    EXPECT_GT(banana->position().z, 4.2f);  // thrown on along the flight, +z

    // A jumping player coming down on one breaks it towards his facing.
    BreakableObj* other = Box("Box2");
    other->_spawnBananaChance = 100;
    // Facing -z this time, opposite to the flight above, so a fixed direction could not pass both
    // halves.
    player->_direction = -1;
    // The state is set by hand in place of a real jump; he is then put half a unit above the box
    // to come down on it.
    player->_state = AnimStates::AIR;
    const Vec3 at = other->object().position();
    player->object().SetPosition(at + Vec3(0, 0.5f, 0));
    for (int i = 0; i < 5 && other->object().activeSelf(); ++i) Frames(1);
    EXPECT_FALSE(other->object().activeSelf());
    Object* second = manager->_bananaTransform.back();
    Frames(10);
    EXPECT_LT(second->position().z, at.z);
}

TEST_F(BreakablesTest, AnIdleEnemyThatBumpsIntoABoxStrikesIt) {
    BreakableObj* box = Box("Box3");
    CharacterControl* enemy = Enemy(box->object().position() + Vec3(0, 0, 1.0f));
    Frames(2);
    ASSERT_EQ(enemy->_state, AnimStates::IDLE);
    // First left to settle a full unit away, then moved up to touch. Enemy() sets _attackFreq to
    // 0, so the attack that follows is due to the box.
    enemy->object().SetPosition(box->object().position() + Vec3(0, 0, 0.55f));
    for (int i = 0; i < 5 && enemy->_state == AnimStates::IDLE; ++i) Frames(1);
    EXPECT_EQ(enemy->_state, AnimStates::ATTACK);
    // Its blow lands on the box in front of it.
    enemy->Check4Hit();
    EXPECT_FALSE(box->object().activeSelf());
}

TEST_F(BreakablesTest, AThrownCrateStrikesEveryoneItMeetsAtOnceAndBreaksOnce) {
    CharacterControl* a = Enemy({0, 0, 6}, "A");
    CharacterControl* b = Enemy({0.8f, 0, 6}, "B");
    // All three lie on one line across the street, at x = 0, 0.8 and -0.8, so the crate coming
    // from z = 5.5 meets them together.
    CharacterControl* down = Enemy({-0.8f, 0, 6}, "Down");
    down->_state = AnimStates::KNOCKDOWN;
    Frames(2);
    BreakableObj* crate = engine.scene()->Instantiate("Crate", {0, 1.0f, 5.5f}, kIdentityRotation)
                              ->GetComponent<BreakableObj>();
    crate->_orangeCount = 0;
    // From 50 health a hit leaves 45. Both A and B must show it: breaking on the first one met
    // must not spare the second.
    crate->_currentDamage = 5.0f;
    crate->Throw(1, GetMask({"Enemy", "DestroyableObject"}));
    for (int i = 0; i < 10 && crate->object().activeSelf(); ++i) Frames(1);
    EXPECT_FALSE(crate->object().activeSelf());
    EXPECT_NEAR(a->_currentHealth, 45.0f, 1e-4f);
    EXPECT_NEAR(b->_currentHealth, 45.0f, 1e-4f);
    // A face blow cannot reach a fighter lying down, but the crate still breaks on him.
    EXPECT_NEAR(down->_currentHealth, 50.0f, 1e-4f);
    // The victim takes over the direction of the throw.
    EXPECT_EQ(a->_attackDirection, 1);
}

TEST_F(BreakablesTest, ABrokenBoxReleasesItsWeaponPushedTheWayTheBlowWentOrByItsChance) {
    struct Case {
        const char* box;
        int direction;
        float chance;
        bool dropped;
    };
    // Two boxes break in opposite directions with a certain weapon, and the third has no chance at
    // all. A different box is used each time because a broken one is gone.
    for (const Case& c : {Case{"Box2", 1, 100.0f, true}, Case{"Box3", -1, 100.0f, true}, Case{"Box1", 1, 0.0f, false}}) {
        BreakableObj* box = Box(c.box);
        box->_spawnWeapons = {1};
        box->_spawnChance = c.chance;
        const std::size_t before = manager->_allWeapons.size();
        // Broken directly, without a blow, so the direction is exactly the one given.
        box->Breake(c.direction);
        Frames(10);
        // It joins the level's weapons like any other lying there.
        ASSERT_EQ(manager->_allWeapons.size(), before + (c.dropped ? 1 : 0)) << c.box;
        if (!c.dropped) continue;
        // The weapon is taken to be the newest root of the scene; the name check below would catch
        // anything else.
        Object* weapon = engine.scene()->roots().back();
        ASSERT_EQ(weapon->name(), "1BaseBallBat");
        const float z = box->object().position().z;
        // Multiplying by the direction lets one check serve both ways: a weapon 0.3 towards -z
        // gives -0.3 times -1, which is 0.3 and above 0.1.
        EXPECT_GT((weapon->position().z - z) * static_cast<float>(c.direction), 0.1f) << c.box;
    }
}

}  // namespace
}  // namespace pulp::test
