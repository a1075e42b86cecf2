#pragma once
// Turns its object slowly about the vertical axis, on real time so that the
// fighter figures of the menus keep turning whatever the game's time scale.
#include "platform/core/Component.h"

class Turntable : public pulp::Component {
    PULP_COMPONENT(Turntable)
public:
    void VisitFields(pulp::FieldVisitor& v) override { v("degreesPerSecond", degreesPerSecond); }
    void OnFrame() override;

    float degreesPerSecond = 20.0f;
};
