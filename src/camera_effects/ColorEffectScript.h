#pragma once
// The full-screen vignette: off at the level start, faded in for power-up
// mode, and on for the whole special boss scene. Its colour cycling comes with
// the visual effects work; the fade drives the vignette's alpha here.
#include "platform/core/Component.h"
#include "platform/core/Routine.h"
#include "platform/ui/UI.h"

class ColorEffectScript : public pulp::Component {
    PULP_COMPONENT(ColorEffectScript)
public:
    void VisitFields(pulp::FieldVisitor& v) override {
        v("_effectVignette", _effectVignette);
        v("_specialBossScene", _specialBossScene);
        v("_alpha", _alpha);
    }
    // Takes the vignette's panel group, whose alpha the fades drive.
    void AwakeProc();
    void SpecialBossEffect();
    void PowerUpEffect();
    void DisableEffect();
    pulp::Routine FadeCoroutine(float from, float to, float duration);

    pulp::Object* _effectVignette = nullptr;
    pulp::UIPanelGroup* _canvasGroup = nullptr;
    bool _specialBossScene = false;
    float _alpha = 0.0f;

private:
    void SetAlpha(float alpha);
};
