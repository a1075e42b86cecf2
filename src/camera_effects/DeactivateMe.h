#pragma once
// Switches its object off a fixed time after it was switched on (short-lived
// effects, reused by switching them on again).
#include "platform/core/Component.h"

class DeactivateMe : public pulp::Component {
    PULP_COMPONENT(DeactivateMe)
public:
    void VisitFields(pulp::FieldVisitor& v) override { v("LifeTime", LifeTime); }
    // Each switch-on starts the count afresh.
    void OnActivate() override;
    void OnDeactivate() override { CancelInvoke("DAME"); }
    void DAME();

    float LifeTime = 1.0f;
};
