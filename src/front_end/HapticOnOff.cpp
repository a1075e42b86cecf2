#include "front_end/HapticOnOff.h"

#include "front_end/ActionArgument.h"
#include "level/Config.h"
#include "level/DataFunctions.h"
#include "platform/core/Object.h"
#include "platform/ui/UILayout.h"
#include "presentation/MakeNoise.h"
#include "presentation/SoundNames.h"

PULP_REGISTER_COMPONENT(HapticOnOff);

void HapticOnOff::OnCreate() {
    // Vibration is on until switched off, as the splash creates it.
    _ind = DataFunctions::GetIntData(Config::PP_Haptic, 1);
    SelectedBG(_ind);
    auto& actions = pulp::UIActions::Of(scene());
    actions.Bind(this, "HapticOnOff", [this] { OnClickEvent(); });
    actions.Bind(this, "HapticOnOffNow", [this](const std::string& argument) {
        const auto onOff = ActionSwitchState("HapticOnOffNow", argument);
        if (!onOff) return;
        HapticOnOffNow(*onOff);
    });
}

void HapticOnOff::SelectedBG(int number) {
    for (pulp::Object* b : selectedBTN)
        if (b) b->SetActive(false);
    if (number >= 0 && number < static_cast<int>(selectedBTN.size()) && selectedBTN[number])
        selectedBTN[number]->SetActive(true);
}

void HapticOnOff::OnClickEvent() {
    _ind = _ind == 0 ? 1 : 0;
    SelectedBG(_ind);
    Apply();
}

void HapticOnOff::HapticOnOffNow(int OnOff) {
    _ind = OnOff;
    SelectedBG(OnOff);
    Apply();
}

void HapticOnOff::Apply() {
    DataFunctions::SaveData(Config::PP_Haptic, _ind);
    if (auto* noise = scene().FindComponent<MakeNoise>(true)) noise->PlaySFX(Sounds::CharSelect);
}
