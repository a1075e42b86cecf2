#pragma once
// The sound switch of the settings panel: stores "So" (1 on, 0 off), shows
// the indicator of the state (index 0 off, 1 on), has the scene's effect
// player apply it at once, and clicks (heard only when switched on).
#include <vector>

#include "platform/core/Component.h"

class SoundOnOff : public pulp::Component {
    PULP_COMPONENT(SoundOnOff)
public:
    void VisitFields(pulp::FieldVisitor& v) override {
        v("selectedBTN", selectedBTN);
        v("_ind", _ind);
    }
    void OnCreate() override;

    void OnClickEvent();
    void SoundOnOffNow(int OnOff);
    void SelectedBG(int number);

    std::vector<pulp::Object*> selectedBTN;
    int _ind = 0;

private:
    void Apply();
};
