#include "app/LevelSession.h"

#include "level/Config.h"
#include "level/DataFunctions.h"
#include "level/GlobalVariables.h"
#include "platform/Engine.h"

namespace pulp {

void StartLevel(Engine& engine, const LevelRequest& request) {
    if (ProtectedStore* store = DataFunctions::Bound())
        store->SetInt(std::string(Config::PP_Diffuculty), Config::DifficultyIndex(request.difficulty));
    GlobalVariables::_level = request.level;
    GlobalVariables::_player = request.fighter;
    engine.LoadScene(request.scene);
}

}  // namespace pulp
