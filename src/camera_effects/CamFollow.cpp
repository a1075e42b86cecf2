#include "camera_effects/CamFollow.h"

#include "platform/Object.h"

PULP_REGISTER_COMPONENT(CamFollow);

void CamFollow::VisitFields(pulp::FieldVisitor& v) {
    v("_target", _target);
    v("_distanceToTarget", _distanceToTarget);
    v("_distanceToTargetT", _distanceToTargetT);
    v("_distanceToTargetB", _distanceToTargetB);
    v("_heightOffset", _heightOffset);
    v("_heightOffsetT", _heightOffsetT);
    v("_heightOffsetB", _heightOffsetB);
    v("_viewAngle", _viewAngle);
    v("_damp", _damp);
    v("_minLeft", _minLeft);
    v("_maxRight", _maxRight);
    v("snow", snow);
}

void CamFollow::OnCreate() {
    _distanceToTargetT = _distanceToTarget;
    _heightOffsetT = _heightOffset;
}

void CamFollow::Reset() {
    _distanceToTargetT = _distanceToTarget;
    _heightOffsetT = _heightOffset;
}

void CamFollow::BossEffect() {
    _distanceToTargetT = _distanceToTargetB;
    _heightOffsetT = _heightOffsetB;
}

void CamFollow::PowerUpEffect() {
    _distanceToTargetT = 14.0f;
    _heightOffsetT = 3.0f;
}

void CamFollow::CloserEffect() {
    _distanceToTargetT = 8.0f;
    _heightOffsetT = 2.0f;
}

void CamFollow::SetPosition(const pulp::Vec3& position) {
    object().SetPosition({position.x + _distanceToTargetT, position.y + _heightOffsetT, position.z});
    object().SetLocalEulerAngles(_viewAngle);
}
