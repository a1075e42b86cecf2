#include "front_end/MusicOnOff.h"

#include "front_end/ActionArgument.h"
#include "level/Config.h"
#include "level/DataFunctions.h"
#include "platform/core/Object.h"
#include "platform/ui/UILayout.h"
#include "presentation/GiveMeTheMusic.h"

PULP_REGISTER_COMPONENT(MusicOnOff);

void MusicOnOff::OnCreate() {
    _ind = GiveMeTheMusic::MusicSetting();
    SelectdBG(_ind);
    auto& actions = pulp::UIActions::Of(scene());
    actions.Bind(this, "MusicOnOff", [this] { OnClickEvent(); });
    actions.Bind(this, "MusicOnOffNow", [this](const std::string& argument) {
        const auto onOff = ActionSwitchState("MusicOnOffNow", argument);
        if (!onOff) return;
        MusicOnOffNow(*onOff);
    });
}

void MusicOnOff::SelectdBG(int number) {
    for (pulp::Object* b : selectedBTN)
        if (b) b->SetActive(false);
    if (number >= 0 && number < static_cast<int>(selectedBTN.size()) && selectedBTN[number])
        selectedBTN[number]->SetActive(true);
}

void MusicOnOff::OnClickEvent() {
    _ind = _ind == 0 ? 1 : 0;
    SelectdBG(_ind);
    Apply();
}

void MusicOnOff::MusicOnOffNow(int OnOff) {
    _ind = OnOff;
    SelectdBG(OnOff);
    Apply();
}

void MusicOnOff::Apply() {
    DataFunctions::SaveData(Config::PP_Music, _ind);
    if (auto* music = scene().FindComponent<GiveMeTheMusic>(true)) music->ChangeVolumeImmediate();
}
