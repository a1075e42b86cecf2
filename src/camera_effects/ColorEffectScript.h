#pragma once
// The full-screen vignette: off at the level start, faded in for power-up
// mode, and on for the whole special boss scene, its colours cycling along
// the gradient of whichever is showing.
#include "platform/core/Component.h"
#include "platform/core/Gradient.h"
#include "platform/core/Routine.h"
#include "platform/ui/UI.h"

class ImageEffectt;

class ColorEffectScript : public pulp::Component {
    PULP_COMPONENT(ColorEffectScript)
public:
    void VisitFields(pulp::FieldVisitor& v) override;
    // Takes the vignette's panel group (its alpha) and its colour cycler.
    void AwakeProc();
    void SpecialBossEffect();
    void PowerUpEffect();
    void DisableEffect();
    pulp::Routine FadeCoroutine(float From, float To, float Duration);

    pulp::Object* _effectVignette = nullptr;
    pulp::UIPanelGroup* _canvasGroup = nullptr;
    ImageEffectt* _imageEffectt = nullptr;
    pulp::Gradient _specialBoss;
    pulp::Gradient _powerUp;
    bool _specialBossScene = false;

private:
    void SetAlpha(float alpha);
    void Cycle(const pulp::Gradient& colors, float speed);
};
