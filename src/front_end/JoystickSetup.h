#pragma once
// Switches on the on-screen joystick arrangement the player picked in the
// settings (saved "Dj"), and every other one off. The arrangement that is on
// tells the touch overlay how its stick behaves.
#include <vector>

#include "platform/core/Component.h"

class JoystickSetup : public pulp::Component {
    PULP_COMPONENT(JoystickSetup)
public:
    void VisitFields(pulp::FieldVisitor& v) override { v("_joysticks", _joysticks); }
    void OnActivate() override;

    std::vector<pulp::Object*> _joysticks;
};
