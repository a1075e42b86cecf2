#include "camera_effects/ColorEffectScript.h"

#include "platform/Object.h"

PULP_REGISTER_COMPONENT(ColorEffectScript);

void ColorEffectScript::SpecialBossEffect() {
    _specialBossScene = true;
    if (_effectVignette) _effectVignette->SetActive(true);
}
