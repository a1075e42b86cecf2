#include "front_end/SoundOnOff.h"

#include "front_end/ActionArgument.h"
#include "level/Config.h"
#include "level/DataFunctions.h"
#include "platform/core/Object.h"
#include "platform/ui/UILayout.h"
#include "presentation/MakeNoise.h"
#include "presentation/SoundNames.h"

PULP_REGISTER_COMPONENT(SoundOnOff);

void SoundOnOff::OnCreate() {
    _ind = MakeNoise::SoundSetting();
    SelectedBG(_ind);
    auto& actions = pulp::UIActions::Of(scene());
    actions.Bind(this, "SoundOnOff", [this] { OnClickEvent(); });
    actions.Bind(this, "SoundOnOffNow", [this](const std::string& argument) {
        const auto onOff = ActionSwitchState("SoundOnOffNow", argument);
        if (!onOff) return;
        SoundOnOffNow(*onOff);
    });
}

void SoundOnOff::SelectedBG(int number) {
    for (pulp::Object* b : selectedBTN)
        if (b) b->SetActive(false);
    if (number >= 0 && number < static_cast<int>(selectedBTN.size()) && selectedBTN[number])
        selectedBTN[number]->SetActive(true);
}

void SoundOnOff::OnClickEvent() {
    _ind = _ind == 0 ? 1 : 0;
    SelectedBG(_ind);
    Apply();
}

void SoundOnOff::SoundOnOffNow(int OnOff) {
    _ind = OnOff;
    SelectedBG(OnOff);
    Apply();
}

void SoundOnOff::Apply() {
    DataFunctions::SaveData(Config::PP_Sound, _ind);
    if (auto* noise = scene().FindComponent<MakeNoise>(true)) {
        noise->ChangeVolumeImmediate();
        noise->PlaySFX(Sounds::CharSelect);
    }
}
