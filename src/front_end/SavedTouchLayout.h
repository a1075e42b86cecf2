#pragma once
// The player's touch layout as the plain store keeps it, and the pause
// button of a screen put where the layout says. The settings' layout editor
// writes it; the level reads it as it starts.
#include "platform/input/TouchLayout.h"

namespace pulp {
class UIRect;
}

// The stick arrangement the player chose ("Dj"); Fixed for anything unknown.
pulp::JoystickLayout ChosenArrangement();
// The saved layout; the arrangement's default for whatever is missing or unusable.
pulp::TouchLayout SavedTouchLayout(pulp::JoystickLayout arrangement);
// Every value at once, in one save.
void SaveTouchLayout(const pulp::TouchLayout& layout);
// Pins a UI rectangle to the control's place: the layout's unit, the screen's
// short side, is 720 reference pixels on every screen.
void PlaceOnScreen(pulp::UIRect& rect, const pulp::TouchLayout::Place& place);
