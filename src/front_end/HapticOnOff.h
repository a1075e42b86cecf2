#pragma once
// The vibration switch of the settings panel: stores "Ha" (1 on, 0 off),
// shows the indicator of the state (index 0 off, 1 on) and clicks. Nothing
// plays vibrations yet; whatever does reads the stored setting.
#include <vector>

#include "platform/core/Component.h"

class HapticOnOff : public pulp::Component {
    PULP_COMPONENT(HapticOnOff)
public:
    void VisitFields(pulp::FieldVisitor& v) override {
        v("selectedBTN", selectedBTN);
        v("_ind", _ind);
    }
    void OnCreate() override;

    void OnClickEvent();
    void HapticOnOffNow(int OnOff);
    void SelectedBG(int number);

    std::vector<pulp::Object*> selectedBTN;
    int _ind = 0;

private:
    void Apply();
};
