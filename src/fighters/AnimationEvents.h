#pragma once
// The bridge from clip events to the fighter: it sits on the model object,
// beside the animator, and forwards each named event to the CharacterControl
// on the parent object.
#include <string>
#include <string_view>

#include "platform/animation/AnimationEventTarget.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"

class CharacterControl;

class AnimationEvents : public pulp::Component, public pulp::AnimationEventTarget {
    PULP_COMPONENT(AnimationEvents)
public:
    void VisitFields(pulp::FieldVisitor& v) override;
    void OnCreate() override;
    bool OnAnimationEvent(std::string_view function, const pulp::AnimationEventArgs& args) override;

    void ShowDustEffectLand();
    void ShowDustEffectJump();
    void ShowHitEffect(float hitPosition);
    void ShowDefendEffect(float hitPosition);

    bool IsDummy = false;
    CharacterControl* _characterControl = nullptr;

private:
    void Show(pulp::Object* effect, float height);
};
