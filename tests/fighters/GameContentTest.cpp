// The game's own fighters and controller, end to end: actions that must hand
// control back once their animation ends.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include <unistd.h>

#include "app/LevelSession.h"
#include "app/SaveData.h"
#include "control/EnemyControl.h"
#include "control/PlayerControl.h"
#include "fighters/CharacterControl.h"
#include "level/GamePlayManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Object.h"

namespace pulp::test {
namespace {

// Runs one enemy from the game's own content against a player kept alive, frame by frame, until it
// has jump attacked and stands idle and free to move again. StartLevel brings the scene and the
// player; the enemy is instantiated, handed to the manager and then tuned through its own fields
// to attack. The loop stops at the first frame that shows the recovery, or after 480 frames, eight
// seconds of play.
TEST(GameContentTest, AnEnemyThatJumpAttacksFightsOnAfterLanding) {
    const auto folder = std::filesystem::temp_directory_path() / ("pulp-content-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    {
        Engine engine(PULP_ASSETS_DIR, 4);
        SaveData saves(folder);
        LevelRequest request;
        request.scene = "TestStage";
        StartLevel(engine, request);
        auto* manager = engine.scene()->FindComponent<GamePlayManager>(true);
        Object* o = engine.scene()->Instantiate("Enemies/Punk", Vec3(0, 0, 4.0f), kIdentityRotation);
        auto* punk = o->GetComponent<EnemyControl>();
        manager->SetUpSpawnedEnemy(punk);
        punk->_jumpAttackFreq = 100;
        punk->_combatRate = {0.05f, 0.1f};
        punk->_combatLock = false;
        punk->_attackFreq = 100;
        manager->_playerControl->_inactive = false;
        bool jumped = false, thinkingAgain = false;
        for (int i = 0; i < 60 * 8 && !thinkingAgain; ++i) {
            engine.Frame(1.0f / 60.0f);
            manager->_playerControl->_inactive = false;
            manager->_playerControl->_characterControl->_currentHealth = 100.0f;  // the player stays up
            if (punk->_jumpingAtackInProgress) jumped = true;
            // Idle counts only once a jump was seen, since the punk can be idle before its first
            // attack too.
            thinkingAgain = jumped && !punk->_jumpingAtackInProgress && !punk->_dontMove &&
                            punk->_characterControl->_state == AnimStates::IDLE;
        }
        EXPECT_TRUE(jumped);
        EXPECT_TRUE(thinkingAgain) << "state " << EnumToString(punk->_characterControl->_state) << ", dontMove "
                                   << punk->_dontMove;
        // The fighters leave while the saves still exist: saves is declared after engine, so the
        // closing brace destroys it first.
        engine.NewScene("done");
    }
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace pulp::test
