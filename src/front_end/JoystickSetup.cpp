#include "front_end/JoystickSetup.h"

#include "front_end/SavedTouchLayout.h"
#include "level/Config.h"
#include "level/DataFunctions.h"
#include "platform/core/Object.h"
#include "platform/input/TouchJoystick.h"
#include "platform/ui/UI.h"

PULP_REGISTER_COMPONENT(JoystickSetup);

void JoystickSetup::OnActivate() {
    for (pulp::Object* j : _joysticks)
        if (j) j->SetActive(false);
    const int chosen = DataFunctions::GetIntData(Config::PP_DynmJoy);
    // A saved value this scene has no arrangement for leaves them all off.
    pulp::JoystickLayout arrangement = pulp::JoystickLayout::Fixed;
    if (chosen >= 0 && chosen < static_cast<int>(_joysticks.size()) && _joysticks[chosen]) {
        _joysticks[chosen]->SetActive(true);
        if (auto* joystick = _joysticks[chosen]->GetComponent<pulp::TouchJoystick>()) arrangement = joystick->layout;
    }
    // Read each time the level starts, so a layout just edited applies at once.
    const pulp::TouchLayout places = SavedTouchLayout(arrangement);
    for (pulp::Object* j : _joysticks)
        if (auto* joystick = j ? j->GetComponent<pulp::TouchJoystick>() : nullptr) joystick->places = places;
    if (_pauseButton) PlaceOnScreen(*_pauseButton, places.place(pulp::TouchControl::Pause));
}
