#include "platform/input/TouchJoystick.h"

#include "platform/core/Scene.h"

namespace pulp {

JoystickLayout ActiveJoystickLayout(const Scene& scene) {
    if (const auto* j = scene.FindComponent<TouchJoystick>(); j && j->enabled()) return j->layout;
    return JoystickLayout::Fixed;
}

TouchLayout ActiveTouchLayout(const Scene& scene) {
    if (const auto* j = scene.FindComponent<TouchJoystick>(); j && j->enabled()) return j->places;
    return TouchLayout::Default(JoystickLayout::Fixed);
}

PULP_REGISTER_COMPONENT(TouchJoystick);

}  // namespace pulp
