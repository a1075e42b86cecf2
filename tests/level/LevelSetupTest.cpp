// Building a level from its design: budgets, shares, strength, pickups, waves
// and the end of the level, on small test fighters without animation.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "app/LevelSession.h"
#include "app/SaveData.h"
#include "MemoryFileSystem.h"
#include "control/EnemyControl.h"
#include "control/PlayerControl.h"
#include "fighters/CharacterControl.h"
#include "level/Config.h"
#include "level/DataFunctions.h"
#include "level/GamePlayManager.h"
#include "level/LevelDesign.h"
#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/core/Resources.h"
#include "world/Orange.h"

namespace pulp::test {
namespace {

// The rows fit multiplier times (19 + level) with the fraction dropped: 1.5 at level 2 gives 1.5 *
// 21 = 31.5, so 31, and 3.0 at level 24 gives 3 * 43 = 129. The multiplier therefore scales the
// growth per level as well as the base of 20.
TEST(LevelValuesTest, OrangeBudgetsByDifficultyAndLevel) {
    const struct {
        float multiplier;
        int level, budget;
    } cases[] = {{1.0f, 1, 20}, {1.5f, 2, 31}, {3.0f, 24, 129}, {2.0f, 1, 40}, {1.0f, 11, 30}};
    for (const auto& c : cases)
        EXPECT_EQ(GamePlayManager::OrangeBudget(c.multiplier, c.level), c.budget) << c.multiplier << " " << c.level;
}

// Both splits keep the total and put the remainder at the front: 31 over 7 enemies is 4 each with
// 3 left, so the first three get 5. A pickup split makes at most five pieces (12 becomes 3, 3, 2,
// 2, 2), and an amount below five gives that many pieces of one. Zero enemies or zero oranges give
// an empty list, not a division by zero.
TEST(LevelValuesTest, SharesAndPickupSplits) {
    EXPECT_EQ(GamePlayManager::OrangeShares(31, 7), (std::vector<int>{5, 5, 5, 4, 4, 4, 4}));
    EXPECT_EQ(GamePlayManager::OrangeShares(20, 10), std::vector<int>(10, 2));
    EXPECT_TRUE(GamePlayManager::OrangeShares(20, 0).empty());
    EXPECT_EQ(GamePlayManager::PickupSplit(12), (std::vector<int>{3, 3, 2, 2, 2}));
    EXPECT_EQ(GamePlayManager::PickupSplit(5), std::vector<int>(5, 1));
    EXPECT_EQ(GamePlayManager::PickupSplit(3), std::vector<int>(3, 1));
    EXPECT_TRUE(GamePlayManager::PickupSplit(0).empty());
}

// The last argument is the level number at which the base value holds unchanged, and each level
// above it adds five percent of the base, not compounded. Level 3 against 1 is two steps, a factor
// of 1.1, so with multiplier 2 the expected 4.4 is 2.2 times the base.
TEST(LevelValuesTest, ScaledValuesGrowFivePercentPerLevel) {
    EXPECT_FLOAT_EQ(GamePlayManager::Scaled(Config::BossHealth, 1.0f, 1, 1), 25.0f);
    // This value is a total for the ordinary enemies together: divided among nine it leaves 10
    // each, which is the health the set-up test expects of every enemy in level 1 that is not a
    // boss.
    EXPECT_FLOAT_EQ(GamePlayManager::Scaled(Config::EnemyLevelHealth, 1.0f, 1, 1) / 9.0f, 10.0f);
    EXPECT_FLOAT_EQ(GamePlayManager::Scaled(Config::EnemyPower, 2.0f, 3, 1), 4.4f);
    // The special arena's offsets: below the base for low level numbers.
    EXPECT_FLOAT_EQ(GamePlayManager::Scaled(Config::SPBossHealth, 1.0f, 2, 4), 63.0f);
    // Level 6 lies six steps below the offset 12, so the factor is 1 - 6 * 0.05 = 0.7.
    EXPECT_FLOAT_EQ(GamePlayManager::Scaled(Config::ArcadeLevelFixedEnemyHealth, 1.0f, 6, 12), 1.4f);
}

// Gives each test its own save folder and an engine on the small test assets with a fixed seed, so
// that random draws repeat from run to run. Tests build a level with Start, advance it with Frames
// and then read the manager's fields directly.
class LevelTest : public ::testing::Test {
protected:
    // The process id and the test name keep tests that run side by side out of each other's saves.
    // The folder is cleared before SaveData opens it, so that leftovers cannot pass for stored
    // progress.
    LevelTest()
        : folder_(std::filesystem::temp_directory_path() / ("pulp-level-" + std::to_string(::getpid()) + "-" +
                                                            ::testing::UnitTest::GetInstance()->current_test_info()->name())),
          engine(PULP_TEST_DATA "/assets", 5) {
        std::filesystem::remove_all(folder_);
        saves_ = std::make_unique<SaveData>(folder_);
    }
    // The order matters: the level's scene is replaced while the save data still exists, then the
    // save data closes, and only then is its folder deleted.
    ~LevelTest() override {
        engine.NewScene("done");
        saves_.reset();
        std::filesystem::remove_all(folder_);
    }
    // Builds the level but runs no frame, so a test that needs the first wave must call Frames
    // afterwards. The manager belongs to the scene, so the reference must not be used after
    // another Start or NewScene.
    GamePlayManager& Start(int level, int difficulty = 0) {
        LevelRequest request;
        request.level = level;
        request.difficulty = difficulty;
        StartLevel(engine, request);
        auto* m = engine.scene()->FindComponent<GamePlayManager>(true);
        EXPECT_NE(m, nullptr);
        return *m;
    }
    // Steps of a sixtieth of a second make waits readable as time: 60 * 3 frames are three seconds
    // of play.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Frame(1.0f / 60.0f);
    }
    // Passing true includes hidden objects, which matters because enemies stay inactive until
    // their wave releases them.
    std::vector<EnemyControl*> Enemies() { return engine.scene()->FindComponents<EnemyControl>(true); }
    // Kills an enemy the way a blow does.
    void Kill(EnemyControl* e) {
        // IsDeath is called for its effect and its result is dropped. The manager reacts within
        // the call: the waves test finds replacements in _activeEnemies straight after a kill,
        // with no frame in between.
        e->_characterControl->SetHealth(-1000.0f);
        e->_characterControl->IsDeath();
    }

    std::filesystem::path folder_;
    std::unique_ptr<SaveData> saves_;
    Engine engine;
};

TEST_F(LevelTest, SetUpBuildsThePlayerEveryEnemyHiddenAndTheOrangePool) {
    GamePlayManager& m = Start(1);
    ASSERT_NE(m._playerControl, nullptr);
    CharacterControl& player = *m._playerControl->_characterControl;
    EXPECT_EQ(player.object().name(), "Player");
    EXPECT_EQ(player.object().position(), Vec3(0, 0, 1));  // at PlayerSpawnPos
    EXPECT_TRUE(player._stayInStage);
    EXPECT_FALSE(player._dontRun);
    EXPECT_EQ(m._allEnemieCount, 10);
    EXPECT_EQ(m._levelOrangeCount, 20);
    int pickups = 0;
    for (EnemyControl* e : Enemies()) {
        EXPECT_FALSE(e->object().activeSelf()) << e->object().name();
        // The budget of 20 over 10 enemies is 2 each, and a share of 2 splits into two pickups of
        // one orange. The pool must hold one object per pickup, which the sum below checks.
        EXPECT_EQ(e->_orangeCount, 2);
        EXPECT_EQ(e->_orangeCounts, (std::vector<int>{1, 1}));
        EXPECT_FLOAT_EQ(e->_characterControl->_maximumHealth, e->_boss ? 25.0f : 10.0f);
        EXPECT_EQ(e->_playerCharacterControl, &player);
        pickups += static_cast<int>(e->_orangeCounts.size());
    }
    EXPECT_EQ(static_cast<int>(m._oranges.size()), pickups);
    EXPECT_EQ(engine.scene()->Find("W1_Still1")->GetComponent<EnemyControl>(), m._levelDesignScript->_waves[0]._stillEnemies[0]);
    EXPECT_NE(engine.scene()->Find("W2_Boss1"), nullptr);
}

TEST_F(LevelTest, DifficultyScalesBudgetAndStrength) {
    GamePlayManager& m = Start(2, 1);  // Normal, level 2
    EXPECT_EQ(m._levelOrangeCount, 31);
    // Level 2 is two steps below the special arena's offset of 4, so the boss gets 0.9 of the base
    // times 1.5 for Normal: 63 * 1.5 = 94.5.
    for (EnemyControl* e : Enemies())
        if (e->_boss) EXPECT_FLOAT_EQ(e->_health, GamePlayManager::Scaled(Config::SPBossHealth, 1.5f, 2, 4));
    EXPECT_FLOAT_EQ(m._left, -4.5f);  // the special arena's fixed bounds
    EXPECT_FLOAT_EQ(m._right, 5.5f);
}

TEST_F(LevelTest, WavesFeedEnemiesAsOthersFallAndTheLevelCompletes) {
    GamePlayManager& m = Start(1);
    Frames(2);  // the first wave starts when the manager first runs
    Wave& w1 = m._levelDesignScript->_waves[0];
    EXPECT_EQ(m._activeEnemies.size(), 3u);
    for (EnemyControl* e : w1._stillEnemies) EXPECT_TRUE(e->object().activeSelf());
    // Killing the still enemies feeds the moving ones, from beyond the stage edges.
    std::vector<EnemyControl*> still = w1._stillEnemies;
    // Walks a copy, so the kills may change the wave's own lists without disturbing the loop.
    for (EnemyControl* e : still) Kill(e);
    EXPECT_GE(m._activeEnemies.size(), 1u);
    for (EnemyControl* e : m._activeEnemies) {
        const float z = e->object().position().z;
        EXPECT_TRUE(z < m._left - 1.9f || z > m._right + 1.9f) << z;
        EXPECT_FLOAT_EQ(e->_seeDistance, 50.0f);
    }
    // Every enemy of the level, in order of appearance.
    for (int guard = 0; guard < 40 && !m._activeEnemies.empty(); ++guard) Kill(m._activeEnemies.front());
    // Each kill removes the front enemy and may feed in others, so the loop above ends only when
    // no wave has any left; its cap of 40 stops a hang if a kill fails to remove one. _gameOver
    // marks the end of play for a win as well as a loss, and is already set here without another
    // frame.
    EXPECT_TRUE(m._gameOver);
    EXPECT_FLOAT_EQ(m._levelCompletePercent, 100.0f);
    EXPECT_EQ(m._currentEnemieCount, 0);
    EXPECT_TRUE(m._oranges.empty());  // every pickup left the pool
    Frames(60 * 4);
    EXPECT_TRUE(m._levelCompleted);
    // Finishing level 1 opens level 2, stored under the key of the difficulty played.
    EXPECT_EQ(DataFunctions::GetIntData(Config::UnlockedLevelKey(0)), 2);
    EXPECT_EQ(DataFunctions::GetPlainIntData(Config::PP_PlayTime), 1);
}

// The number released is random, so each row is drawn twelve times and checked against a range.
// With room for 3, one active enemy lets in one or two more, three active still let in one, and
// four let in none.
TEST_F(LevelTest, FeedingReleasesUpToTheWavesRoomAndBossesComeTogetherOnAlternatingSides) {
    GamePlayManager& m = Start(1);
    Frames(2);
    Wave& w = m._levelDesignScript->_waves[0];  // room for 3
    const struct {
        int active;
        int least, most;
    } cases[] = {{1, 1, 2}, {3, 1, 1}, {4, 0, 0}};
    std::vector<EnemyControl*> spare = w._waveEnemies;
    for (const auto& c : cases) {
        for (int draw = 0; draw < 12; ++draw) {
            // Only the number of active enemies matters here, so one enemy is repeated to fill the
            // list. SpawnEnemy takes those it releases out of the list it is given, hence the
            // fresh copy for every draw.
            m._activeEnemies.assign(static_cast<std::size_t>(c.active), spare.front());
            std::vector<EnemyControl*> group = spare;
            m._spawnSameTime = false;
            m.SpawnEnemy(group);
            const int released = static_cast<int>(spare.size() - group.size());
            EXPECT_GE(released, c.least) << c.active;
            EXPECT_LE(released, c.most) << c.active;
        }
    }
    // Bosses: all at once, the side flipping with every one that enters.
    std::vector<EnemyControl*> bosses = {spare[0], spare[1], spare[2]};
    // Emptied so that the count below covers only this group. With _spawnSameTime set, the room of
    // the wave no longer limits the release and the whole list enters in one call.
    m._activeEnemies.clear();
    m._spawnSameTime = true;
    m._randomSpawnOffset = {7.0f, 10.0f};
    m._spawnLeft = false;
    m.SpawnEnemy(bosses);
    EXPECT_TRUE(bosses.empty());
    ASSERT_EQ(m._activeEnemies.size(), 3u);
    // Sides are judged against the player's z, not the stage's middle: lower z is left, higher is
    // right, so three bosses land left, right, left.
    const float pz = m._playerControl->_characterControl->object().position().z;
    for (std::size_t i = 0; i < 3; ++i) {
        const float z = m._activeEnemies[i]->object().position().z;
        if (i % 2 == 0)
            EXPECT_LT(z, pz) << i;  // left first
        else
            EXPECT_GT(z, pz) << i;
    }
}

TEST_F(LevelTest, OneRevivalPerLevelForHalfTheBudget) {
    // Exactly the price of one revival: half of level 1's budget of 20.
    DataFunctions::SaveData(Config::PP_Orange_Count, 10);
    GamePlayManager& m = Start(1);
    Frames(2);
    EXPECT_EQ(m.RevivalPrice(), 10);  // budget 20
    CharacterControl& player = *m._playerControl->_characterControl;
    player.SetHealth(-1000.0f);
    player.IsDeath();
    EXPECT_TRUE(m._gameOver);
    Frames(60 * 3);
    m.RevivePlayer();
    EXPECT_FALSE(m._gameOver);
    EXPECT_TRUE(m._secondChanceUsed);
    EXPECT_EQ(player._state, AnimStates::IDLE);
    EXPECT_FLOAT_EQ(player._currentHealth, player._maximumHealth);
}

TEST_F(LevelTest, UnlockingNeverLowersTheStoredLevelAndKeepsToItsDifficulty) {
    // Completing level 1 would unlock only level 2, so the stored 7 has to survive. LevelCompLeted
    // is called directly, which skips the fight.
    DataFunctions::SaveData(Config::UnlockedLevelKey(0), 7);
    GamePlayManager& m = Start(1);
    m.LevelCompLeted();
    EXPECT_EQ(DataFunctions::GetIntData(Config::UnlockedLevelKey(0)), 7);
    EXPECT_EQ(DataFunctions::GetIntData(Config::UnlockedLevelKey(2)), 0);
}

TEST_F(LevelTest, OrangesPickedUpAreSavedWhenTheLevelIsLost) {
    DataFunctions::SaveData(Config::PP_Orange_Count, 10);
    GamePlayManager& m = Start(1);
    Frames(2);
    // Taken before the kill, since a dead enemy leaves _activeEnemies.
    EnemyControl* e = m._activeEnemies.front();
    Kill(e);
    // The dropped oranges become pickable after a second; walk the player onto them.
    Frames(70);
    CharacterControl& player = *m._playerControl->_characterControl;
    // No true here, so oranges still hidden in the pool are passed over and only the dropped ones
    // are visited. Each gets one frame with the player standing on it to be collected.
    for (Orange* o : engine.scene()->FindComponents<Orange>()) {
        player.object().SetPosition(o->object().position());
        Frames(1);
    }
    EXPECT_EQ(m._collectedOranges, 2);
    player.SetHealth(-1000.0f);
    player.IsDeath();
    Frames(60 * 3);
    // The 10 stored at the start plus the 2 collected. The revival price stays at 10 because it
    // follows the level's budget, not the balance.
    EXPECT_EQ(DataFunctions::GetIntData(Config::PP_Orange_Count), 12);
    EXPECT_EQ(m.RevivalPrice(), 10);
}

struct BadLevel {
    const char* scene;
    int level;
    const char* named;  // the error names this
};

// Runs on LevelTest's folder and engine, so its SaveData is open during the failed load and the
// missing save file shows that the load wrote nothing.
class BadLevelTest : public LevelTest, public ::testing::WithParamInterface<BadLevel> {};

TEST_P(BadLevelTest, StopsWithAnErrorNamingTheFileAndWritesNoSave) {
    const BadLevel& c = GetParam();
    LevelRequest request;
    request.scene = c.scene;
    request.level = c.level;
    try {
        StartLevel(engine, request);
        FAIL() << "expected a content error";
    } catch (const ContentError& e) {
        EXPECT_NE(std::string(e.what()).find(c.named), std::string::npos) << e.what();
    }
    EXPECT_FALSE(std::filesystem::exists(SaveFiles::ProtectedPath(folder_)));
}

INSTANTIATE_TEST_SUITE_P(Cases, BadLevelTest,
                         ::testing::Values(BadLevel{"LevelNoSpawn", 1, "PlayerSpawnPos"},
                                           BadLevel{"Level", 7, "Levels/Level7"},
                                           BadLevel{"Level", 8, "Enemies/NoSuchEnemy"},
                                           BadLevel{"Level", 9, "Levels/Level9"}));

// Designs that could never be finished, or would break the rules' arithmetic,
// stop at load naming the field, instead of crashing or hanging the level.
// Each case is the test Level1 with one value replaced (or removed).
TEST(BadDesignTest, StopsAtLoadNamingTheFieldAndWritesNoSave) {
    // The expected jsonPath can differ from the edited pointer: an entry without an enemy is
    // reported at its _enemy field, an emptied still list at the wave itself, and the oversized
    // _endPoint with its path from the file's root instead of from the component.
    const struct {
        const char* pointer;  // in the design component
        Json value;           // null with `remove` drops the key
        bool remove;
        const char* jsonPath;
        const char* words;
    } cases[] = {
        {"/_waves/0/stillEnemies/1", Json::object(), false, "/_waves/0/stillEnemies/1/_enemy", "needs a template"},
        {"/_waves/0/waweEnemies/2", nullptr, false, "/_waves/0/waweEnemies/2", "needs a template"},
        {"/_waves/1/bossEnemies/0", nullptr, false, "/_waves/1/bossEnemies/0", "needs a template"},
        {"/_waves", Json::array(), false, "/_waves", "at least one wave"},
        {"/_waves", nullptr, true, "/_waves", "at least one wave"},
        {"/_waves/1/stillEnemies", Json::array(), false, "/_waves/1", "at least one still enemy"},
        {"/_waves/0/_maxSpawnEnemyCount", 2147483647, false, "/_waves/0/_maxSpawnEnemyCount", "out of range (1..64)"},
        {"/_waves/1/_maxSpawnEnemyCount", -1, false, "/_waves/1/_maxSpawnEnemyCount", "out of range"},
        {"/_waves/1/_maxSpawnEnemyCount", nullptr, true, "/_waves/1/_maxSpawnEnemyCount", "out of range"},
        {"/_dropPercent", 101, false, "/_dropPercent", "out of range (0..100)"},
        {"/_dropPercent", -5, false, "/_dropPercent", "out of range"},
        {"/_dropCratefreqSecond", 0, false, "/_dropCratefreqSecond", "more than 0 seconds"},
        {"/_dropCrate", Json{{"_bananaChance", 200}}, false, "/_dropCrate/_bananaChance", "out of range"},
        {"/_dropCrate", Json{{"_weapons", {1, 99}}}, false, "/_dropCrate/_weapons/1", "out of range (1..7)"},
        {"/_giveWeapons", Json::array({{{"_weapon", 2}, {"_percent", 1000}}}), false, "/_giveWeapons/0/_percent",
         "out of range"},
        {"/_giveWeapons", Json::array({{{"_weapon", -1}, {"_percent", 50}}}), false, "/_giveWeapons/0/_weapon",
         "out of range"},
        {"/_waves/0/_endPoint", 1e300, false, "/components/0/_waves/0/_endPoint", "out of range"},
    };
    const std::filesystem::path root = "/pulp-in-memory/assets";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pointer);
        // Every case gets a fresh copy of the assets in memory, so one edit never reaches the next
        // case. The file system is declared before the save data and the engine, and so outlives
        // both.
        MemoryFileSystem memory;
        UseFiles use(memory);
        memory.CopyFromDisk(PULP_TEST_DATA "/assets", root);
        Json level = Json::parse(memory.Bytes(root / "Levels" / "Level1.json"));
        const Json::json_pointer at("/components/0" + std::string(c.pointer));
        // A key can only be erased through its parent object. Assigning through the pointer
        // instead creates a missing key, so a case may set a field the test level lacks.
        if (c.remove)
            level.at(at.parent_pointer()).erase(at.back());
        else
            level[at] = c.value;
        // The interval only has meaning when crates can drop, so this case also sets a drop chance
        // of 10.
        if (std::string(c.pointer) == "/_dropCratefreqSecond") level[Json::json_pointer("/components/0/_dropPercent")] = 10;
        memory.Add(root / "Levels" / "Level1.json", level.dump(1));
        const std::filesystem::path saves = "/pulp-in-memory/saves";
        SaveData data(saves);
        Engine engine(root, 5);
        LevelRequest request;
        request.level = 1;
        try {
            StartLevel(engine, request);
            // Records the failure and goes on, where FAIL would return and leave the remaining
            // cases untried.
            ADD_FAILURE() << "expected a content error";
        } catch (const ContentError& e) {
            EXPECT_EQ(e.file(), "Levels/Level1") << e.what();
            EXPECT_EQ(e.jsonPath(), c.jsonPath) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.words), std::string::npos) << e.what();
        }
        EXPECT_FALSE(memory.IsFile(SaveFiles::ProtectedPath(saves)));
        engine.NewScene("done");
    }
}

}  // namespace
// The one stage clamp: depth always, along the stage only when asked, the
// ends moved in by the inset; a band whose ends cross still gives an answer.
TEST(StageClamp, HoldsDepthAlwaysAndTheStageEndsWhenAsked) {
    // No engine or scene is needed, just the four bounds: _up and _down limit x, the depth, while
    // _left and _right limit z, along the stage. With inset 1 the z range 0 to 20 becomes 1 to 19,
    // so 0.5 moves to 1.
    GamePlayManager m;
    m._up = -3.0f;
    m._down = 3.0f;
    m._left = 0.0f;
    m._right = 20.0f;
    const struct {
        pulp::Vec3 in;
        bool along;
        float inset;
        pulp::Vec3 out;
    } cases[] = {
        {{-5, 1, -4}, false, 0, {-3, 1, -4}},  // depth only: z free, y untouched
        {{5, 0, 25}, true, 0, {3, 0, 20}},
        {{0, 0, 0.5f}, true, 1, {0, 0, 1}},    // an enemy keeps a step inside
        {{0, 0, 19.5f}, true, 1, {0, 0, 19}},
        {{1, 2, 10}, true, 1, {1, 2, 10}},     // inside: unchanged
    };
    for (const auto& c : cases) EXPECT_EQ(m.ClampToStage(c.in, c.along, c.inset), c.out);
    m._up = 2.0f;  // crossed ends: the first bound wins, as the old code did
    m._down = -2.0f;
    // x = 0 is below _up, so the answer is 2 and the lower _down is not applied after it.
    // std::clamp must not replace this, as its behaviour is undefined when the low bound exceeds
    // the high one.
    EXPECT_EQ(m.ClampToStage({0, 0, 5}, false, 0).x, 2.0f);
}

}  // namespace pulp::test
