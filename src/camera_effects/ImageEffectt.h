#pragma once
// Cycles the colour of an image back and forth along a gradient, one full
// back-and-forth every 2 / speed seconds of game time.
#include "platform/core/Component.h"
#include "platform/core/Gradient.h"
#include "platform/ui/UI.h"

class ImageEffectt : public pulp::Component {
    PULP_COMPONENT(ImageEffectt)
public:
    void VisitFields(pulp::FieldVisitor& v) override {
        v("image", image);
        v("ColorTransition", ColorTransition);
        v("speed", speed);
    }
    void OnCreate() override;  // takes its own image unless the content names one
    void OnFrame() override;

    // Where on the gradient a cycle is: 0 to 1 and back, every 2 / speed seconds.
    static float CyclePosition(double gameTime, float speed);

    pulp::UIImage* image = nullptr;
    pulp::Gradient ColorTransition;
    float speed = 3.5f;
};
