#pragma once
// Cycles the colour of a text back and forth along a gradient, as ImageEffectt
// does for an image.
#include "platform/core/Component.h"
#include "platform/core/Gradient.h"
#include "platform/ui/UI.h"

class TextEffect : public pulp::Component {
    PULP_COMPONENT(TextEffect)
public:
    void VisitFields(pulp::FieldVisitor& v) override {
        v("text", text);
        v("ColorTransition", ColorTransition);
        v("speed", speed);
    }
    void OnFirstActive() override;  // takes its own text unless the content names one
    void OnFrame() override;

    pulp::UIText* text = nullptr;
    pulp::Gradient ColorTransition;
    float speed = 3.5f;
};
