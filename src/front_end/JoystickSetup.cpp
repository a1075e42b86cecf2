#include "front_end/JoystickSetup.h"

#include "level/Config.h"
#include "level/DataFunctions.h"
#include "platform/core/Object.h"

PULP_REGISTER_COMPONENT(JoystickSetup);

void JoystickSetup::OnActivate() {
    for (pulp::Object* j : _joysticks)
        if (j) j->SetActive(false);
    const int chosen = DataFunctions::GetIntData(Config::PP_DynmJoy);
    // A saved value this scene has no arrangement for leaves them all off.
    if (chosen >= 0 && chosen < static_cast<int>(_joysticks.size()) && _joysticks[chosen])
        _joysticks[chosen]->SetActive(true);
}
