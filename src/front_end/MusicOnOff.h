#pragma once
// The music switch of the settings panel: stores "Mu" (1 on, 0 off), shows
// the indicator of the state (index 0 off, 1 on) and has the scene's music
// player apply it at once.
#include <vector>

#include "platform/core/Component.h"

class MusicOnOff : public pulp::Component {
    PULP_COMPONENT(MusicOnOff)
public:
    void VisitFields(pulp::FieldVisitor& v) override {
        v("selectedBTN", selectedBTN);
        v("_ind", _ind);
    }
    void OnCreate() override;

    void OnClickEvent();
    void MusicOnOffNow(int OnOff);
    void SelectdBG(int number);

    std::vector<pulp::Object*> selectedBTN;
    int _ind = 0;

private:
    void Apply();
};
