#pragma once
// The sound switch of the settings panel: stores "So", has the scene's effect
// player apply it at once and clicks (heard only when switched on).
#include "front_end/SettingSwitch.h"

class SoundOnOff : public SettingSwitch {
    PULP_COMPONENT(SoundOnOff)
public:
    void SoundOnOffNow(int OnOff) { SetNow(OnOff); }
    void SelectedBG(int number) { ShowSelected(number); }

protected:
    std::string Action() const override { return "SoundOnOff"; }
    int Stored() const override;
    void Apply() override;
};
