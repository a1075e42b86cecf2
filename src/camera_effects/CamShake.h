#pragma once
// Shakes the camera by offsetting its own local position along three curves.
#include "platform/core/Component.h"
#include "platform/core/Curve.h"
#include "platform/core/Routine.h"

class CamShake : public pulp::Component {
    PULP_COMPONENT(CamShake)
public:
    void VisitFields(pulp::FieldVisitor& v) override {
        v("camShakeY", camShakeY);
        v("camShakeX", camShakeX);
        v("camShakeZ", camShakeZ);
        v("multiplier", multiplier);
        v("randomize", randomize);
        v("time", shakeTime);
    }
    // The caller starts the routine on this component.
    pulp::Routine DoShake(float scale);
    void Shake(float intensity) { StartRoutine(DoShake(intensity)); }
    int getRandomValue();

    pulp::Curve camShakeY, camShakeX, camShakeZ;
    float multiplier = 1.0f;
    bool randomize = false;
    float shakeTime = 0.5f;
};

// Slows the whole game for a span of real time.
class CamSlowMotionDelay : public pulp::Component {
    PULP_COMPONENT(CamSlowMotionDelay)
public:
    void VisitFields(pulp::FieldVisitor& v) override { v("slowMotionTimeScale", slowMotionTimeScale); }
    // Slows the whole game for `duration` real seconds; a new request replaces
    // a running one. The engine owns the span, so a slow motion always ends,
    // and a pause opened meanwhile stays a pause when it does.
    void StartSlowMotionDelay(float duration);

    float slowMotionTimeScale = 0.2f;
};
