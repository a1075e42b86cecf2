#include "camera_effects/HandPointer.h"

#include "level/GamePlayManager.h"
#include "platform/Object.h"
#include "platform/Time.h"
#include "presentation/MakeNoise.h"

PULP_REGISTER_COMPONENT(HandPointer);

void HandPointer::OnCreate() {
    sprite = object().GetComponent<pulp::UIImage>();
    if (!sprite) return;
    sprite->SetEnabled(false);
    _currentColor = sprite->color;
}

void HandPointer::ActivateHandPointer() {
    HandActive = true;
    startTime = time().time + delayBeforeStart;
}

void HandPointer::OnFrame() {
    const double now = time().time;
    if (t > 0.0f && now > startTime) {
        t -= time().deltaTime * speed;
        if (sprite) {
            sprite->SetEnabled(true);
            sprite->color = pulp::Vec4(pulp::Vec3(_currentColor), alphaCurve.Evaluate(1.0f - t));
        }
    } else if (sprite) {
        sprite->SetEnabled(false);
    }
    if (HandActive && t <= 0.0f && now > startTime) {
        t = 1.0f;
        if (_gamePlayManager && _gamePlayManager->_makeNoise) _gamePlayManager->_makeNoise->PlaySFX("HandPointer");
    }
}
