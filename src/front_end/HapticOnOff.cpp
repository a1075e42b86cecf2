#include "front_end/HapticOnOff.h"

#include "level/Config.h"
#include "level/DataFunctions.h"
#include "platform/core/Scene.h"
#include "presentation/MakeNoise.h"
#include "presentation/SoundNames.h"

PULP_REGISTER_COMPONENT(HapticOnOff);

int HapticOnOff::Stored() const {
    // Vibration is on until switched off, as the splash creates it.
    return DataFunctions::GetIntData(Config::PP_Haptic, 1);
}

void HapticOnOff::Apply() {
    DataFunctions::SaveData(Config::PP_Haptic, _ind);
    if (auto* noise = scene().FindComponent<MakeNoise>(true)) noise->PlaySFX(Sounds::CharSelect);
}
