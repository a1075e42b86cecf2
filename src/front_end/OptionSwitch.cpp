/*
 * Turns the option's yes or no into the 0 or 1 that picks an indicator, and on a change saves it
 * and clicks if it can.
 */
#include "front_end/OptionSwitch.h"

#include "level/DataFunctions.h"
#include "platform/core/Scene.h"
#include "presentation/MakeNoise.h"
#include "presentation/SoundNames.h"

PULP_REGISTER_COMPONENT(OptionSwitch);

int OptionSwitch::Stored() const { return DataFunctions::OptionOn(_key) ? 1 : 0; }

void OptionSwitch::Apply() {
    DataFunctions::SavePlainData(_key, _ind);
    if (auto* noise = scene().FindComponent<MakeNoise>(true)) noise->PlaySFX(Sounds::CharSelect);
}
