#pragma once
// An OFF/ON switch of the settings panel: the stored setting (1 on, 0 off),
// one indicator per state (index 0 off, 1 on) with the stored one lit, a
// button that toggles it and two that set it. The music, sound and vibration
// switches differ only in their key, their action names and what follows a
// change.
#include <string>
#include <vector>

#include "platform/core/Component.h"

class SettingSwitch : public pulp::Component {
public:
    void VisitFields(pulp::FieldVisitor& v) override {
        v("selectedBTN", selectedBTN);
        v("_ind", _ind);
    }
    // Reads the setting, lights its indicator and binds "<Action>" (toggle)
    // and "<Action>Now" (argument "0" or "1").
    void OnCreate() override;

    void OnClickEvent();
    void SetNow(int OnOff);
    void ShowSelected(int number);

    std::vector<pulp::Object*> selectedBTN;
    int _ind = 0;

protected:
    virtual std::string Action() const = 0;
    virtual int Stored() const = 0;
    // Saves `_ind` and lets the game follow it.
    virtual void Apply() = 0;
};
