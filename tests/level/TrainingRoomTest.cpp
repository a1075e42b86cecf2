// The training room as the game ships it: the fighter chosen in the menu and
// a dummy that never dies, whose switch makes it stand, guard or attack; the
// HUD shows what each move's presses dealt, and nothing is won or saved.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include <unistd.h>

#include "app/LevelSession.h"
#include "app/SaveData.h"
#include "control/EnemyControl.h"
#include "control/PlayerControl.h"
#include "fighters/CharacterControl.h"
#include "level/Config.h"
#include "level/DataFunctions.h"
#include "level/GamePlayManager.h"
#include "level/GlobalVariables.h"
#include "level/TrainingRoom.h"
#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/io/Preferences.h"
#include "platform/ui/UI.h"
#include "platform/ui/UILayout.h"
#include "presentation/MoveListPanel.h"

namespace pulp::test {
namespace {

class TrainingRoomTest : public ::testing::Test {
protected:
    TrainingRoomTest()
        : folder_(std::filesystem::temp_directory_path() /
                  ("pulp-training-" + std::to_string(::getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name())),
          engine(PULP_ASSETS_DIR, 3) {
        std::filesystem::remove_all(folder_);
        saves_ = std::make_unique<SaveData>(folder_);
    }
    ~TrainingRoomTest() override {
        engine.NewScene("done");
        saves_.reset();
        std::filesystem::remove_all(folder_);
        GlobalVariables::_player.clear();
        GlobalVariables::_level = 0;
    }
    void Open(const std::string& fighter = "Fighters/Rico") {
        LevelRequest request;
        request.scene = "Training";
        request.fighter = fighter;
        StartLevel(engine, request);
        room = engine.scene()->FindComponent<TrainingRoom>();
        ASSERT_NE(room, nullptr);
        ASSERT_NE(room->_dummy, nullptr);
        manager = engine.scene()->FindComponent<GamePlayManager>();
        player = manager->_playerControl->_characterControl;
        dummy = room->_dummy->_characterControl;
        // Past the opening fade, the player on its feet and taking input.
        Frames(40);
        manager->_playerControl->_waitForInput = false;
        manager->_playerControl->_inactive = false;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            engine.Frame(1.0f / 60.0f);
            // Said once: a room gone wrong stays wrong for the frames after.
            if (wrong_) continue;
            const float z = dummy->object().position().z;
            if (manager->_clampCharacterPositions && (z < manager->_left || z > manager->_right))
                wrong_ = "the dummy left the screen at " + std::to_string(z);
            else if (dummy->_currentHealth <= 0.0f || player->_currentHealth <= 0.0f)
                wrong_ = "a fighter fell";
            if (wrong_) ADD_FAILURE() << *wrong_;
        }
    }
    // The player a step in front of the dummy, facing it.
    void Face() {
        player->object().SetPosition(dummy->object().position() - Vec3(0.0f, 0.0f, 0.9f));
        player->_direction = 1;
        Frames(2);
    }
    void Press(KeyCode key, int thenFrames) {
        engine.input().Tap(key);
        Frames(thenFrames);
    }
    std::string Text(const std::string& path) {
        Object* o = engine.scene()->Find(path);
        auto* t = o ? o->GetComponent<UIText>() : nullptr;
        return t ? t->text : "<no text at " + path + ">";
    }
    void Tap(const std::string& action, const std::string& argument = {}) {
        UIActions::Of(*engine.scene()).Invoke(action, argument);
        Frames(1);
    }

    std::filesystem::path folder_;
    std::unique_ptr<SaveData> saves_;
    std::optional<std::string> wrong_;

public:
    Engine engine;
    TrainingRoom* room = nullptr;
    GamePlayManager* manager = nullptr;
    CharacterControl* player = nullptr;
    CharacterControl* dummy = nullptr;
};

TEST_F(TrainingRoomTest, TheShownDamageIsWhatTheDummyLostAndTheTotalAddsEveryMove) {
    Open();
    Face();
    const float full = dummy->_maximumHealth;
    Press(KeyCode::Z, 25);
    Press(KeyCode::Z, 25);
    Press(KeyCode::X, 90);
    ASSERT_EQ(room->_presses, (std::vector<Command>{Command::Punch, Command::Punch, Command::Kick}));
    EXPECT_FALSE(room->_moveOpen) << "a second back in idle ends the move";
    const float dealt = full - dummy->_currentHealth;
    EXPECT_NEAR(dealt, 2.0f * player->_punchDamage + player->_kickDamage, 1e-4f);
    EXPECT_FLOAT_EQ(room->_moveDamage, dealt);
    EXPECT_EQ(Text("HUD/Move"), "PUNCH, PUNCH, KICK: " + DamageText(dealt));
    EXPECT_EQ(Text("HUD/Total"), "TOTAL " + DamageText(dealt));
    // Past the line's few seconds it goes; the total stays.
    Frames(200);
    EXPECT_EQ(Text("HUD/Move"), "");
    EXPECT_EQ(Text("HUD/Total"), "TOTAL " + DamageText(dealt));

    // Kicks until the dummy has lost more than half: it is whole again at
    // once, and the total still counts every blow, the refill none.
    float total = dealt;
    int moves = 1;
    while (total < full * 0.75f && moves < 12) {
        Face();
        const float before = dummy->_currentHealth;
        Press(KeyCode::X, 25);
        Press(KeyCode::X, 90);
        const float lost = before - dummy->_currentHealth;
        if (lost > 0.0f) {
            EXPECT_FLOAT_EQ(room->_moveDamage, lost) << "move " << moves;
        }
        total += room->_moveDamage;
        ++moves;
    }
    EXPECT_GE(total, full * 0.75f) << "the kicks never landed";
    EXPECT_NEAR(room->_totalDamage, total, 1e-3f);
    EXPECT_GE(dummy->_currentHealth, full * 0.5f);
    EXPECT_NE(EnumToString(dummy->_state), "DEATH");
}

// Stand and Guard are met with punches and with grabs over and over (the
// third grab in a row makes an enemy of a level always guard or strike
// back); Attack with a player standing idle in reach.
TEST_F(TrainingRoomTest, EachModeOfTheDummyDoesWhatItSays) {
    Open();
    struct Case {
        const char* mode;
        bool guards, attacks;
    };
    for (const Case& c : {Case{"Stand", false, false}, Case{"Guard", true, false}, Case{"Attack", false, true}}) {
        SCOPED_TRACE(c.mode);
        Tap("DummyMode", c.mode);
        ASSERT_EQ(std::string(EnumToString(room->_dummy->_dummyMode)), c.mode);
        Frames(60);
        const int begunBefore = dummy->_movesBegun;
        bool guarded = false, struck = false;
        const float playerFull = player->_maximumHealth;
        float playerLowest = playerFull;
        for (int round = 0; round < 12; ++round) {
            Face();
            for (int f = 0; f < 75; ++f) {
                // Blows first, then grab after grab with no blow between.
                const bool grabs = round >= 6;
                if (!c.attacks && f == 0) engine.input().Tap(grabs ? KeyCode::C : KeyCode::Z);
                if (!c.attacks && f == 30) engine.input().Tap(grabs ? KeyCode::C : KeyCode::X);
                Frames(1);
                guarded = guarded || dummy->_state == AnimStates::DEFENCE;
                struck = struck || dummy->_state == AnimStates::ATTACK || dummy->_state == AnimStates::JUMPATTACK ||
                         dummy->_state == AnimStates::GRAB;
                playerLowest = std::min(playerLowest, player->_currentHealth);
            }
        }
        EXPECT_EQ(guarded, c.guards);
        EXPECT_EQ(struck, c.attacks);
        EXPECT_EQ(dummy->_movesBegun > begunBefore, c.attacks);
        EXPECT_EQ(playerLowest < playerFull || player->_currentHealth < playerFull, c.attacks);
    }
}

TEST_F(TrainingRoomTest, AGuardingDummyBlocksLightBlowsAndTheLineSaysSo) {
    Open();
    Tap("DummyMode", "Guard");
    Frames(60);
    Face();
    ASSERT_EQ(EnumToString(dummy->_state), "DEFENCE");
    const float before = dummy->_currentHealth;
    // The first kick of a combo is a light one: blocked.
    Press(KeyCode::X, 90);
    EXPECT_EQ(dummy->_currentHealth, before);
    EXPECT_EQ(Text("HUD/Move"), "KICK: 0.0");
    EXPECT_EQ(EnumToString(dummy->_state), "DEFENCE");
}

TEST_F(TrainingRoomTest, TheChosenFighterTrainsAndNothingIsWonSavedOrEnded) {
    // Oranges lying about and a level reached: the room touches neither.
    DataFunctions::SaveData(Config::PP_Orange_Count, 120);
    Open("Fighters/Jax");
    EXPECT_EQ(manager->_playerControl->_name, "Jax");
    EXPECT_EQ(room->_dummy->_name, "DUMMY");
    ASSERT_NE(DataFunctions::Bound(), nullptr);
    ASSERT_NE(DataFunctions::Plain(), nullptr);
    const nlohmann::json saved = DataFunctions::Bound()->Values(), plain = DataFunctions::Plain()->Values();
    Tap("DummyMode", "Attack");
    // A minute of the dummy's attacks on a player who never fights back.
    Frames(3600);
    EXPECT_FALSE(manager->_gameOver);
    EXPECT_FALSE(manager->_levelCompleted);
    EXPECT_EQ(engine.scene()->name(), "Training");
    EXPECT_EQ(DataFunctions::Bound()->Values(), saved);
    EXPECT_EQ(DataFunctions::Plain()->Values(), plain);
    // A switch name that is not a mode changes nothing.
    Tap("DummyMode", "Dance");
    Tap("DummyMode", "Off");
    EXPECT_EQ(room->_dummy->_dummyMode, DummyMode::Attack);
}

TEST_F(TrainingRoomTest, TheMoveListOpensOverTheRoomForItsFighterAndTheBackKeyResumes) {
    Open("Fighters/Vera");
    Tap("Moves");
    Object* panel = engine.scene()->Find("MoveList");
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->activeInHierarchy());
    EXPECT_EQ(engine.time().timeScale, 0.0f);
    EXPECT_EQ(Text("MoveList/Card/Title"), "Vera - MOVES");
    const auto rows = MoveList(*player, manager->_playerControl->Damage());
    EXPECT_EQ(Text("MoveList/Card/Row0/Name"), rows.front().name);
    EXPECT_EQ(Text("MoveList/Card/Row0/Input"), rows.front().input);
    engine.input().Tap(KeyCode::Escape);
    Frames(2);
    EXPECT_FALSE(panel->activeInHierarchy());
    EXPECT_TRUE(engine.scene()->Find("HUD")->activeInHierarchy());
    EXPECT_EQ(engine.time().timeScale, 1.0f);
}

// More moves than the screen has rows: a page at a time, round and round,
// the page arrows shown only then.
TEST_F(TrainingRoomTest, ALongListTurnsPagesAndAShortOneHidesTheArrows) {
    Open();
    auto* panel = engine.scene()->FindComponent<MoveListPanel>(true);
    ASSERT_NE(panel, nullptr);
    const std::size_t slots = panel->_slots.size();
    ASSERT_GT(slots, 0u);
    std::vector<MoveRow> moves;
    for (std::size_t i = 0; i < slots + 3; ++i) moves.push_back({"Move " + std::to_string(i), "PUNCH", 1.0f, ""});
    panel->Fill("Test", moves);
    panel->object().SetActive(true);
    EXPECT_TRUE(engine.scene()->Find("MoveList/Card/Pages")->activeInHierarchy());
    EXPECT_EQ(Text("MoveList/Card/Pages/Page"), "1 / 2");
    Tap("MovesPage", "1");
    EXPECT_EQ(Text("MoveList/Card/Pages/Page"), "2 / 2");
    EXPECT_EQ(Text("MoveList/Card/Row0/Name"), "Move " + std::to_string(slots));
    EXPECT_TRUE(panel->_slots[2].Row->activeSelf());
    EXPECT_FALSE(panel->_slots[3].Row->activeSelf());
    Tap("MovesPage", "1");
    EXPECT_EQ(Text("MoveList/Card/Pages/Page"), "1 / 2");
    Tap("MovesPage", "-1");
    EXPECT_EQ(Text("MoveList/Card/Pages/Page"), "2 / 2");
    moves.resize(2);
    panel->Fill("Test", moves);
    EXPECT_FALSE(engine.scene()->Find("MoveList/Card/Pages")->activeInHierarchy());
    EXPECT_FALSE(panel->_slots[2].Row->activeSelf());
    EXPECT_EQ(Text("MoveList/Card/Title"), "Test - MOVES");
}

}  // namespace
}  // namespace pulp::test
