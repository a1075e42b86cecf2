#pragma once
// An OFF/ON switch of a setting kept in the plain store and read where it
// matters (the accessibility options: screen shake, flashes, slow motion).
// Its key and action come from the content; never saved, it reads as
// Config::OptionOnByDefault says.
#include "front_end/SettingSwitch.h"

class OptionSwitch : public SettingSwitch {
    PULP_COMPONENT(OptionSwitch)
public:
    void VisitFields(pulp::FieldVisitor& v) override {
        SettingSwitch::VisitFields(v);
        v("_key", _key);
        v("_action", _action);
    }

    std::string _key;
    std::string _action;

protected:
    std::string Action() const override { return _action; }
    int Stored() const override;
    void Apply() override;
};
