#include "level/LevelDesign.h"

PULP_REGISTER_COMPONENT(LevelDesignScript);

void LevelDesignScript::VisitFields(pulp::FieldVisitor& v) {
    v("_diffuculty", _diffuculty);
    v("_level", _level);
    v("_specialBossScene", _specialBossScene);
    v("_handleOffset", _handleOffset);
    v("_giveWeapons", _giveWeapons);
    v("_dropPercent", _dropPercent);
    v("_dropCratefreqSecond", _dropCratefreqSecond);
    v("_dropCreateDamage", _dropCreateDamage);
    v("_dropCrate", _dropCrate);
    v("_down", _down);
    v("_up", _up);
    v("_startPoint", _startPoint);
    v("_waves", _waves);
}
