#include "app/HeadlessRunner.h"

#include <chrono>

#include "app/Bot.h"
#include "app/LevelSession.h"
#include "app/SaveData.h"
#include "control/PlayerControl.h"
#include "fighters/CharacterControl.h"
#include "level/Config.h"
#include "level/DataFunctions.h"
#include "level/GamePlayManager.h"
#include "platform/core/Engine.h"
#include "platform/io/Log.h"

namespace pulp {

int HeadlessRunner::Run(std::ostream& out) {
    Log::SetVerbose(options_.verbose);
    const auto wallStart = std::chrono::steady_clock::now();
    Engine engine(Resources::FindRoot(options_.assetsDir, options_.programPath), options_.seed);
    SaveData saves(options_.saveDir);

    const std::string sceneName = options_.scene.empty() ? std::string("Level") : options_.scene;
    try {
        StartFromOptions(engine, options_);
    } catch (const ContentError& e) {
        Log::Error(e.what());
        return kExitContent;
    }
    if (options_.listObjects) {
        for (Object* o : engine.scene()->roots()) {
            Json line = {{"name", o->name()}, {"active", o->activeInHierarchy()}};
            Json types = Json::array();
            for (const auto& c : o->components()) types.push_back(std::string(c->TypeName()));
            line["components"] = types;
            out << line.dump() << "\n";
        }
        out.flush();
        return kExitOk;
    }

    GamePlayManager* manager = engine.scene()->FindComponent<GamePlayManager>(true);
    Bot bot(options_.seed);
    const double endTime = options_.maxSeconds;
    std::string result = "timeout";
    while (!engine.quitRequested()) {
        if (engine.time().time + 1e-9 >= endTime) break;
        if (options_.maxFrames >= 0 && engine.time().frameCount >= options_.maxFrames) break;
        if (options_.bot) bot.Drive(engine);
        engine.Frame(options_.frameTime);
        // The level is over once its end panel would open.
        if (manager && manager->_levelCompleted) {
            result = "completed";
            break;
        }
        if (manager && manager->_gameOver && !engine.scene()->timedCalls().IsPending(manager, "GameOver") &&
            manager->_playerControl && manager->_playerControl->_characterControl &&
            manager->_playerControl->_characterControl->_state == AnimStates::DEATH) {
            result = "game_over";
            break;
        }
    }

    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    Json summary = Json::object();
    summary["frames"] = engine.time().frameCount;
    summary["game_seconds"] = engine.time().time;
    summary["wall_seconds"] = wall;
    summary["seed"] = options_.seed;
    summary["scene"] = engine.scene() ? engine.scene()->name() : sceneName;
    if (manager) {
        const int difficulty = DataFunctions::StoredDifficulty();
        summary["level"] = manager->_currentLevel;
        summary["difficulty"] = difficulty;
        summary["enemies_total"] = manager->_allEnemieCount;
        summary["orange_budget"] = manager->_levelOrangeCount;
        const CharacterControl* player =
            manager->_playerControl ? manager->_playerControl->_characterControl : nullptr;
        summary["player_health"] = player ? player->_currentHealth : 0.0f;
        summary["result"] = result;
        summary["enemies_defeated"] = manager->_allEnemieCount - manager->_currentEnemieCount;
        summary["oranges_collected"] = manager->_collectedOranges;
        summary["total_oranges"] = DataFunctions::GetIntData(Config::PP_Orange_Count);
        summary["unlocked_level"] = DataFunctions::GetIntData(Config::UnlockedLevelKey(difficulty));
    }
    out << summary.dump() << std::endl;
    return kExitOk;
}

}  // namespace pulp
