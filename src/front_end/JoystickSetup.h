#pragma once
// Switches on the on-screen joystick arrangement the player picked in the
// settings (saved "Dj"), and every other one off. The arrangement that is on
// tells the touch overlay how its stick behaves and, from the saved touch
// layout, where every control goes; the HUD's pause button goes there too.
#include <vector>

#include "platform/core/Component.h"

namespace pulp {
class UIRect;
}

class JoystickSetup : public pulp::Component {
    PULP_COMPONENT(JoystickSetup)
public:
    void VisitFields(pulp::FieldVisitor& v) override {
        v("_joysticks", _joysticks);
        v("_pauseButton", _pauseButton);
    }
    void OnActivate() override;

    std::vector<pulp::Object*> _joysticks;
    pulp::UIRect* _pauseButton = nullptr;
};
