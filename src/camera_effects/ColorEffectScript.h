#pragma once
// The full-screen vignette: off at the level start, on for power-up fades and
// for the whole special boss scene. Its colour cycling comes with the visual
// effects work.
#include "platform/Component.h"

class ColorEffectScript : public pulp::Component {
    PULP_COMPONENT(ColorEffectScript)
public:
    void VisitFields(pulp::FieldVisitor& v) override {
        v("_effectVignette", _effectVignette);
        v("_specialBossScene", _specialBossScene);
    }
    void AwakeProc() {}
    void SpecialBossEffect();

    pulp::Object* _effectVignette = nullptr;
    bool _specialBossScene = false;
};
