/*
 * Connects the shared switch logic to the sound setting, saving a change before the effect player
 * hears of it.
 */
#include "front_end/SoundOnOff.h"

#include "level/Config.h"
#include "level/DataFunctions.h"
#include "platform/core/Scene.h"
#include "presentation/MakeNoise.h"
#include "presentation/SoundNames.h"

PULP_REGISTER_COMPONENT(SoundOnOff);

int SoundOnOff::Stored() const {
    return MakeNoise::SoundSetting();
}

void SoundOnOff::Apply() {
    DataFunctions::SaveData(Config::PP_Sound, _ind);
    if (auto* noise = scene().FindComponent<MakeNoise>(true)) {
        // The volume changes before the click, so the click follows the new setting.
        noise->ChangeVolumeImmediate();
        noise->PlaySFX(Sounds::CharSelect);
    }
}
