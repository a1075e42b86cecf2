/*
 * Eases the camera toward an offset from its target once per late frame. The effect methods move
 * nothing themselves: they change the wanted distance and height, and the follow step then closes
 * the gap over the next frames. Distance lies along x, height along y, and the stage limits bound
 * z.
 */
#include "camera_effects/CamFollow.h"

#include <algorithm>

#include "level/Config.h"
#include "level/DataFunctions.h"
#include "platform/core/Object.h"
#include "platform/core/Time.h"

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
    // The T fields hold the offsets in use; the plain ones stay untouched so that Reset can return
    // to them.
    _distanceToTargetT = _distanceToTarget;
    _heightOffsetT = _heightOffset;
    object().SetPosition({0.0f, 8.0f, 0.0f});
}

void CamFollow::OnFirstActive() {
    // Snow falls on the first stage only.
    if (snow && DataFunctions::GetPlainIntData(Config::PP_CurrentSelectedStage, 0) == 0) snow->SetActive(true);
}

void CamFollow::OnLateFrame() {
    if (!_target || _target->destroyed()) return;
    const pulp::Vec3 c = object().position();
    const pulp::Vec3 t = _target->position();
    const float dt = time().deltaTime;
    // Each factor is the share of the gap closed this frame: damping 3 at dt 0.02 closes 6%.
    // Without the upper clamp, a frame of 0.5 s would give 1.5 and overshoot the target.
    const float kx = std::clamp(_damp.x * dt, 0.0f, 1.0f);
    const float ky = std::clamp(_damp.y * dt, 0.0f, 1.0f);
    const float kz = std::clamp(_damp.z * dt, 0.0f, 1.0f);
    pulp::Vec3 next(c.x + (t.x + _distanceToTargetT - c.x) * kx, c.y + (t.y + _heightOffsetT - c.y) * ky,
                    c.z + (t.z - c.z) * kz);
    if (next.z < _minLeft)
        next.z = _minLeft;
    else if (next.z > _maxRight)
        next.z = _maxRight;
    object().SetPosition(next);
    object().SetLocalEulerAngles(_viewAngle);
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
    // Jumps straight to the offset position, with no damping and no z limits; the limits apply at
    // the next follow step.
    object().SetPosition({position.x + _distanceToTargetT, position.y + _heightOffsetT, position.z});
    object().SetLocalEulerAngles(_viewAngle);
}
