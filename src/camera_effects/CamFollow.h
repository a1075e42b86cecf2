#pragma once
// The camera rig that follows the player's fighter side-on, with separate
// smoothing per axis, between a left and a right limit along the stage.
#include "platform/core/Component.h"
#include "platform/core/Math.h"

class CamFollow : public pulp::Component {
    PULP_COMPONENT(CamFollow)
public:
    void VisitFields(pulp::FieldVisitor& v) override;
    void OnCreate() override;
    void OnFirstActive() override;
    void OnLateFrame() override;  // the follow step, after every fighter moved

    void Reset();
    void BossEffect();
    void PowerUpEffect();
    void CloserEffect();
    void SetPosition(const pulp::Vec3& position);

    pulp::Object* _target = nullptr;
    float _distanceToTarget = 13.0f;
    float _distanceToTargetT = 0.0f;
    float _distanceToTargetB = 11.0f;
    float _heightOffset = 3.0f;
    float _heightOffsetT = 0.0f;
    float _heightOffsetB = 2.5f;
    pulp::Vec3 _viewAngle{6.3f, -90.0f, 0.0f};
    pulp::Vec3 _damp{3.0f, 2.0f, 3.0f};
    float _minLeft = 0.0f;
    float _maxRight = 0.0f;
    pulp::Object* snow = nullptr;
};
