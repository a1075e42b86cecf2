#pragma once
// After a delay, makes a set of objects blink faster and faster, then switches
// its own object off: dying enemies, broken scenery, used-up weapons. With
// flashes switched off they stay shown until then.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Routine.h"

class Flicker : public pulp::Component {
    PULP_COMPONENT(Flicker)
public:
    void VisitFields(pulp::FieldVisitor& v) override {
        v("flickerSpeedStart", flickerSpeedStart);
        v("flickerSpeedEnd", flickerSpeedEnd);
        v("Duration", Duration);
        v("GFX", GFX);
    }
    // The caller runs the routine on this component.
    pulp::Routine FlickerCoroutine(float delay);

    float flickerSpeedStart = 15.0f;
    float flickerSpeedEnd = 35.0f;
    float Duration = 1.5f;
    std::vector<pulp::Object*> GFX;
};
