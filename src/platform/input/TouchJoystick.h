#pragma once
// Marks an on-screen joystick arrangement of a scene. The level scene holds
// one object per arrangement and switches on the one the player chose in the
// settings; the touch overlay takes its layout from the active one.
#include "platform/core/Component.h"
#include "platform/core/Enum.h"

namespace pulp {

// Fixed: the stick stays in its corner. Floating: it appears where the thumb lands.
enum class JoystickLayout { Fixed, Floating };

}  // namespace pulp

PULP_ENUM_NAMES(pulp::JoystickLayout, "Fixed", "Floating");

namespace pulp {

class TouchJoystick : public Component {
    PULP_COMPONENT(TouchJoystick)
public:
    void VisitFields(FieldVisitor& v) override { v("layout", layout); }
    JoystickLayout layout = JoystickLayout::Fixed;
};

// The layout of the scene's active arrangement; Fixed when it has none.
JoystickLayout ActiveJoystickLayout(const Scene& scene);

}  // namespace pulp
