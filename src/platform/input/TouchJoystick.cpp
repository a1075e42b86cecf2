#include "platform/input/TouchJoystick.h"

#include "platform/core/Scene.h"

namespace pulp {

JoystickLayout ActiveJoystickLayout(const Scene& scene) {
    if (const auto* j = scene.FindComponent<TouchJoystick>(); j && j->enabled()) return j->layout;
    return JoystickLayout::Fixed;
}

PULP_REGISTER_COMPONENT(TouchJoystick);

}  // namespace pulp
