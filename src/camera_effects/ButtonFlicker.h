#pragma once
// Blinks a text for a while, then leaves it shown.
#include "platform/core/Component.h"
#include "platform/core/Routine.h"
#include "platform/ui/UI.h"

class ButtonFlicker : public pulp::Component {
    PULP_COMPONENT(ButtonFlicker)
public:
    void VisitFields(pulp::FieldVisitor& v) override {
        v("buttonText", buttonText);
        v("flickerSpeed", flickerSpeed);
        v("flickerDuration", flickerDuration);
    }
    void StartButtonFlicker() { StartRoutine(ButtonFlickerCoroutine()); }
    pulp::Routine ButtonFlickerCoroutine();
    // A blink cut short by switching off must not leave the text hidden.
    void OnDeactivate() override { Show(true); }

    pulp::UIText* buttonText = nullptr;
    float flickerSpeed = 40.0f;
    float flickerDuration = 1.0f;

private:
    void Show(bool shown);
};
