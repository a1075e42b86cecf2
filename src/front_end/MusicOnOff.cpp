/*
 * Connects the shared switch logic to the music setting: a change is saved first, then the scene's
 * music player, if there is one, is told.
 */
#include "front_end/MusicOnOff.h"

#include "level/Config.h"
#include "level/DataFunctions.h"
#include "platform/core/Scene.h"
#include "presentation/GiveMeTheMusic.h"

PULP_REGISTER_COMPONENT(MusicOnOff);

int MusicOnOff::Stored() const {
    return GiveMeTheMusic::MusicSetting();
}

void MusicOnOff::Apply() {
    DataFunctions::SaveData(Config::PP_Music, _ind);
    if (auto* music = scene().FindComponent<GiveMeTheMusic>(true)) music->ChangeVolumeImmediate();
}
