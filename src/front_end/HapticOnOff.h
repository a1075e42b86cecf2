#pragma once
// The vibration switch of the settings panel: stores "Ha" and clicks. The
// camera's shakes read it before they vibrate the device.
#include "front_end/SettingSwitch.h"

class HapticOnOff : public SettingSwitch {
    PULP_COMPONENT(HapticOnOff)
public:
    void HapticOnOffNow(int OnOff) { SetNow(OnOff); }
    void SelectedBG(int number) { ShowSelected(number); }

protected:
    std::string Action() const override { return "HapticOnOff"; }
    int Stored() const override;
    void Apply() override;
};
