#pragma once
// The music switch of the settings panel: stores "Mu" and has the scene's
// music player apply it at once.
#include "front_end/SettingSwitch.h"

class MusicOnOff : public SettingSwitch {
    PULP_COMPONENT(MusicOnOff)
public:
    void MusicOnOffNow(int OnOff) { SetNow(OnOff); }
    void SelectdBG(int number) { ShowSelected(number); }

protected:
    std::string Action() const override { return "MusicOnOff"; }
    int Stored() const override;
    void Apply() override;
};
