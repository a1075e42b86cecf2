#pragma once
// Marks an on-screen joystick arrangement of a scene. The level scene holds
// one object per arrangement and switches on the one the player chose in the
// settings; the touch overlay takes its layout, and where the player put the
// controls, from the active one.
#include "platform/core/Component.h"
#include "platform/input/TouchLayout.h"

namespace pulp {

class TouchJoystick : public Component {
    PULP_COMPONENT(TouchJoystick)
public:
    void VisitFields(FieldVisitor& v) override { v("layout", layout); }
    JoystickLayout layout = JoystickLayout::Fixed;
    // Where the controls go while this arrangement is on: the game's own
    // layout for it until the level hands over the player's.
    TouchLayout places = TouchLayout::Default(JoystickLayout::Fixed);
};

// The scene's active arrangement: switched on and enabled; nullptr when it has none.
const TouchJoystick* ActiveTouchJoystick(const Scene& scene);
// Its layout; Fixed when there is none.
JoystickLayout LayoutOf(const TouchJoystick* arrangement);
// Where its controls go; the default of the fixed stick when there is none.
TouchLayout PlacesOf(const TouchJoystick* arrangement);
inline JoystickLayout ActiveJoystickLayout(const Scene& scene) { return LayoutOf(ActiveTouchJoystick(scene)); }
inline TouchLayout ActiveTouchLayout(const Scene& scene) { return PlacesOf(ActiveTouchJoystick(scene)); }

}  // namespace pulp
