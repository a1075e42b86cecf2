#include "level/StreetDressing.h"

#include "level/GamePlayManager.h"
#include "level/GlobalVariables.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"

PULP_REGISTER_COMPONENT(StreetDressing);

int StreetDressing::DistrictFor(int level) const {
    int pick = _districts.empty() ? -1 : 0;
    for (std::size_t i = 0; i < _districts.size(); ++i)
        if (_districts[i]._fromLevel <= level) pick = static_cast<int>(i);
    return pick;
}

void StreetDressing::Apply(int level) {
    const int pick = DistrictFor(level);
    // Every other group first, so a group listed twice ends up on.
    for (std::size_t i = 0; i < _districts.size(); ++i)
        if (_districts[i]._group && static_cast<int>(i) != pick) _districts[i]._group->SetActive(false);
    if (pick >= 0 && _districts[pick]._group) _districts[pick]._group->SetActive(true);
}

int StreetDressing::CurrentLevel() const {
    // The manager's number is the design's own; before it is set up, the level asked for.
    if (const auto* m = scene().FindComponent<GamePlayManager>(true); m && m->_currentLevel > 0) return m->_currentLevel;
    return GlobalVariables::_level > 0 ? GlobalVariables::_level : 1;
}
