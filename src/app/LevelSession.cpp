#include "app/LevelSession.h"

#include "app/CommandLine.h"
#include "level/Config.h"
#include "level/DataFunctions.h"
#include "level/GlobalVariables.h"
#include "platform/core/Engine.h"

namespace pulp {

void StartLevel(Engine& engine, const LevelRequest& request) {
    if (ProtectedStore* store = DataFunctions::Bound())
        store->SetInt(std::string(Config::PP_Diffuculty), Config::DifficultyIndex(request.difficulty));
    GlobalVariables::_level = request.level;
    GlobalVariables::_player = request.fighter;
    engine.LoadScene(request.scene);
}

}  // namespace pulp

namespace pulp {

void StartFromOptions(Engine& engine, const Options& options) {
    const bool levelRun = options.scene.empty() || options.scene == "Level" || options.level > 0;
    if (!levelRun) {
        engine.LoadScene(options.scene);
        return;
    }
    LevelRequest request;
    if (!options.scene.empty()) request.scene = options.scene;
    request.level = options.level > 0 ? options.level : 1;
    request.difficulty = options.difficulty >= 0 ? options.difficulty
                                                 : DataFunctions::StoredDifficulty();
    request.fighter = options.fighter;
    StartLevel(engine, request);
}

}  // namespace pulp
