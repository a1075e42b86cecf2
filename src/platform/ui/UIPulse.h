#pragma once
// A gentle, endless throb of a widget's opacity: how an offer button says
// "press me". Disabling the component holds the widget still at full opacity.
#include "platform/core/Component.h"

namespace pulp {

class UIPulse : public Component {
    PULP_COMPONENT(UIPulse)
public:
    void VisitFields(FieldVisitor& v) override {
        v("rate", rate);
        v("minAlpha", minAlpha);
    }
    void OnFrame() override;
    void OnDeactivate() override { Apply(1.0f); }
    void SetRunning(bool running);

    float rate = 1.2f;       // throbs per real second: it goes on while the game is paused
    float minAlpha = 0.55f;  // opacity at the bottom of a throb

private:
    void Apply(float alpha);
    float phase_ = 0.0f;
};

}  // namespace pulp
