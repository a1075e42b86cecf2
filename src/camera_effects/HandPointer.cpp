/*
 * Runs a repeating alpha pulse on a UI image, with a sound as each pulse is set up.
 * ActivateHandPointer sets HandActive and a start time; OnFrame then counts t down from 1 to 0 and
 * begins again for as long as HandActive holds. Clearing HandActive lets the running pulse finish.
 */
#include "camera_effects/HandPointer.h"

#include "level/GamePlayManager.h"
#include "platform/core/Object.h"
#include "platform/core/Time.h"
#include "presentation/MakeNoise.h"
#include "presentation/SoundNames.h"

PULP_REGISTER_COMPONENT(HandPointer);

void HandPointer::VisitFields(pulp::FieldVisitor& v) {
    v("_gamePlayManager", _gamePlayManager);
    v("sprite", sprite);
    v("speed", speed);
    v("delayBeforeStart", delayBeforeStart);
    v("alphaCurve", alphaCurve);
    v("HandActive", HandActive);
    v("t", t);
    v("startTime", startTime);
    v("_currentColor", _currentColor);
}

void HandPointer::OnCreate() {
    if (!sprite) sprite = object().GetComponent<pulp::UIImage>();
    group_ = object().GetComponent<pulp::UIPanelGroup>();
    if (!sprite) return;
    Show(false, 0.0f);
    _currentColor = sprite->color;
}

void HandPointer::Show(bool shown, float alpha) {
    if (sprite) sprite->SetEnabled(shown);
    // A label or arrow under the hand pulses with it.
    if (group_) group_->alpha = shown ? alpha : 0.0f;
}

void HandPointer::ActivateHandPointer() {
    HandActive = true;
    // A call during a pulse hides the hand until the new start time; t then resumes where it
    // stood.
    startTime = time().time + delayBeforeStart;
}

void HandPointer::OnFrame() {
    const double now = time().time;
    if (t > 0.0f && now > startTime) {
        t -= time().deltaTime * speed;
        const float alpha = alphaCurve.Evaluate(1.0f - t);
        if (sprite) sprite->color = pulp::Vec4(pulp::Vec3(_currentColor), alpha);
        Show(true, alpha);
    } else {
        Show(false, 0.0f);
    }
    // Tested after the countdown, so the next pulse is set up on the frame the last one ends, with
    // no hidden frame between.
    if (HandActive && t <= 0.0f && now > startTime) {
        t = 1.0f;
        if (_gamePlayManager && _gamePlayManager->_makeNoise) _gamePlayManager->_makeNoise->PlaySFX(Sounds::HandPointer);
    }
}
