/*
 * Each clip event arrives by name in OnAnimationEvent, which tries a fixed chain of comparisons
 * and calls the matching method. Sounds and state changes go to the fighter that OnCreate found on
 * the parent object. Dust and spark events are handled here: Show moves one of the fighter's own
 * effect objects to the model and restarts it. The contact code calls the same dust methods, so a
 * landing looks alike whether a clip or a collision reports it.
 */
#include "fighters/AnimationEvents.h"

#include "fighters/CharacterControl.h"
#include "platform/core/Object.h"
#include "presentation/SoundNames.h"

PULP_REGISTER_COMPONENT(AnimationEvents);

void AnimationEvents::VisitFields(pulp::FieldVisitor& v) { v("IsDummy", IsDummy); }

void AnimationEvents::OnCreate() {
    if (IsDummy) return;
    if (pulp::Object* parent = object().parent()) _characterControl = parent->GetComponent<CharacterControl>();
}

// The result tells whether the name was dealt with; false comes only from an unknown name on a
// model with a linked fighter.
bool AnimationEvents::OnAnimationEvent(std::string_view function, const pulp::AnimationEventArgs& args) {
    // "AddForce" is accepted and ignored, dummy or not.
    if (function == "AddForce") return true;
    // Without a fighter even an unknown name counts as handled, so a dummy can play fighters'
    // clips.
    if (IsDummy || !_characterControl) return true;
    CharacterControl& cc = *_characterControl;
    if (function == "PlaySFX") {
        cc.PlaySFX(std::string(args.stringParameter));
    } else if (function == "AttackLock") {
        cc.AttackLock();
    } else if (function == "ToIdle") {
        cc.ToIDLE();
    } else if (function == "Check4Hit") {
        cc.Check4Hit();
    } else if (function == "PickWeapon") {
        cc.WeaponPicked();
    } else if (function == "ThrowWeapon") {
        cc.WeaponThrowed();
    } else if (function == "GrabHit") {
        cc.GrabHit();
    } else if (function == "GrabReaction") {
        cc.GrabReaction();
    } else if (function == "Lifting") {
        cc.Lifting();
    } else if (function == "Lifted") {
        cc.Lifted();
    } else if (function == "LiftThrowed") {
        cc.LiftThrowed();
    } else if (function == "FireGun") {
        cc.PlaySFX(Sounds::GunShot);
        cc.SlowMotion(0.2f);
    } else if (function == "ShowDustEffectLand") {
        ShowDustEffectLand();
    } else if (function == "ShowDustEffectJump") {
        ShowDustEffectJump();
    } else if (function == "ShowHitEffect") {
        ShowHitEffect(args.floatParameter);
    } else if (function == "ShowDefendEffect") {
        ShowDefendEffect(args.floatParameter);
    } else if (function == "Drop") {
        cc.PlaySFX(cc._femalePrefix + Voices::Land);
        cc.PlaySFX(Sounds::Drop);
        ShowDustEffectLand();
    } else {
        return false;
    }
    return true;
}

void AnimationEvents::Show(pulp::Object* effect, float height) {
    if (!effect) return;
    // The height is added to the model's own position, so 0 puts dust at its origin.
    effect->SetPosition(object().position() + pulp::Vec3(0.0f, height, 0.0f));
    // Restarting the one effect object cuts the previous spark short.
    effect->SetActive(false);
    effect->SetActive(true);
}

void AnimationEvents::ShowDustEffectLand() {
    if (_characterControl) Show(_characterControl->DustEffectLand, 0.0f);
}

void AnimationEvents::ShowDustEffectJump() {
    if (_characterControl) Show(_characterControl->DustEffectJump, 0.0f);
}

void AnimationEvents::ShowHitEffect(float hitPosition) {
    if (_characterControl) Show(_characterControl->HitEffect, hitPosition);
}

void AnimationEvents::ShowDefendEffect(float hitPosition) {
    if (_characterControl) Show(_characterControl->DefendEffect, hitPosition);
}
