#pragma once
// An OFF/ON switch of a setting kept in the plain store and read where it
// matters (the accessibility options: screen shake, flashes, slow motion).
// Its key, action and default come from the content.
#include "front_end/SettingSwitch.h"

class OptionSwitch : public SettingSwitch {
    PULP_COMPONENT(OptionSwitch)
public:
    void VisitFields(pulp::FieldVisitor& v) override {
        SettingSwitch::VisitFields(v);
        v("_key", _key);
        v("_action", _action);
        v("_default", _default);
    }

    std::string _key;
    std::string _action;
    int _default = 1;  // what a setting never saved reads

protected:
    std::string Action() const override { return _action; }
    int Stored() const override;
    void Apply() override;
};
