#pragma once
// The pulsing hand that tells the player to walk on after a wave is cleared.
#include "platform/core/Component.h"
#include "platform/core/Curve.h"
#include "platform/ui/UI.h"

class GamePlayManager;

class HandPointer : public pulp::Component {
    PULP_COMPONENT(HandPointer)
public:
    void VisitFields(pulp::FieldVisitor& v) override;
    void OnCreate() override;
    void OnFrame() override;

    void ActivateHandPointer();
    void DeActivateHandPointer() { HandActive = false; }

    GamePlayManager* _gamePlayManager = nullptr;  // set by the level manager
    pulp::UIImage* sprite = nullptr;
    float speed = 0.8f;  // one pulse lasts 1 / speed seconds
    float delayBeforeStart = 2.0f;
    pulp::Curve alphaCurve;  // alpha over one pulse
    bool HandActive = false;
    float t = 0.0f;          // pulse time left, from 1 down to 0
    double startTime = 0.0;  // game time after which pulses may run
    pulp::Vec4 _currentColor{1.0f};

private:
    void Show(bool shown, float alpha);
    pulp::UIPanelGroup* group_ = nullptr;
};
