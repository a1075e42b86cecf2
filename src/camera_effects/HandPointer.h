#pragma once
// The pulsing hand that tells the player to walk on after a wave is cleared.
#include "platform/core/Component.h"
#include "platform/core/Curve.h"
#include "platform/ui/UI.h"

class GamePlayManager;

class HandPointer : public pulp::Component {
    PULP_COMPONENT(HandPointer)
public:
    void VisitFields(pulp::FieldVisitor& v) override {
        v("speed", speed);
        v("delayBeforeStart", delayBeforeStart);
        v("alphaCurve", alphaCurve);
        v("HandActive", HandActive);
        v("t", t);
    }
    void OnCreate() override;
    void OnFrame() override;

    void ActivateHandPointer();
    void DeActivateHandPointer() { HandActive = false; }

    GamePlayManager* _gamePlayManager = nullptr;
    pulp::UIImage* sprite = nullptr;
    float speed = 0.8f;
    float delayBeforeStart = 2.0f;
    pulp::Curve alphaCurve;
    bool HandActive = false;
    float t = 0.0f;
    double startTime = 0.0;

private:
    void Show(bool shown, float alpha);
    pulp::Vec4 _currentColor{1.0f};
    pulp::UIPanelGroup* group_ = nullptr;
};
