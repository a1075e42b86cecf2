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
    if (pick == _shownIndex && Shown()) return;
    if (pulp::Object* old = Shown()) {
        old->SetActive(false);  // gone from this frame on, though removed at the tick's end
        scene().Destroy(old);
    }
    _shown = {};
    _shownIndex = pick;
    if (pick < 0 || _districts[pick]._template.empty()) return;
    _shown = scene().HandleOf(
        scene().Instantiate(_districts[pick]._template, pulp::Vec3(0.0f), pulp::kIdentityRotation, &object()));
}

pulp::Object* StreetDressing::Shown() const { return scene().Resolve(_shown); }

int StreetDressing::CurrentLevel() const {
    // The manager's number is the design's own; before it is set up, the level asked for.
    if (const auto* m = scene().FindComponent<GamePlayManager>(true); m && m->_currentLevel > 0) return m->_currentLevel;
    return GlobalVariables::_level > 0 ? GlobalVariables::_level : 1;
}
