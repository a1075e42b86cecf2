/*
 * Looks up a scene's joystick arrangement and reads its settings, falling back to the fixed
 * stick's when given null.
 */
#include "platform/input/TouchJoystick.h"

#include "platform/core/Scene.h"

namespace pulp {

const TouchJoystick* ActiveTouchJoystick(const Scene& scene) {
    const auto* j = scene.FindComponent<TouchJoystick>();
    // FindComponent skips inactive objects but does not check enabled().
    return j && j->enabled() ? j : nullptr;
}

JoystickLayout LayoutOf(const TouchJoystick* arrangement) {
    return arrangement ? arrangement->layout : JoystickLayout::Fixed;
}

TouchLayout PlacesOf(const TouchJoystick* arrangement) {
    return arrangement ? arrangement->places : TouchLayout::Default(JoystickLayout::Fixed);
}

PULP_REGISTER_COMPONENT(TouchJoystick);

}  // namespace pulp
