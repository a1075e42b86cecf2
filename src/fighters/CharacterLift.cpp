// Lifting scenery over the head, walking with it, throwing it at opponents,
// and letting it fall when the carrier is struck or seized.
#include "fighters/CharacterControl.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorOverrideController.h"
#include "platform/core/Layers.h"
#include "platform/core/Object.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "presentation/SoundNames.h"
#include "world/BreakableObj.h"

using pulp::Vec3;

namespace {
// The animator layer that SetCarrying switches fully on or off.
constexpr int kCarryLayer = 1;
}

BreakableObj* CharacterControl::LiftObject() const {
    // Half a unit ahead, nearer than the reach of GrabFight. The first match is taken, not the
    // closest.
    const Vec3 center = object().position() + Vec3(0.0f, 1.0f, 0.5f * static_cast<float>(_direction));
    for (pulp::Collider* c :
         scene().System<pulp::PhysicsWorld>().OverlapBox(center, Vec3(1.0f, 1.0f, 0.2f), HitLayerMask)) {
        if (c->object().layer() != DestroyableObjectLayer) continue;
        BreakableObj* obj = c->object().GetComponentInParent<BreakableObj>();
        // A crate falling from the sky is still on the scenery layer: not one to catch.
        if (obj && !obj->_lifted && !obj->_throwed) return obj;
    }
    return nullptr;
}

// Only claims the object and starts the clip. Lifting then puts it in the hand, and Lifted frees
// the attack lock and sets the carrying pose.
void CharacterControl::Lift(BreakableObj* breakableObj) {
    if (!breakableObj) return;
    _attackLock = true;
    _lifting = true;
    _state = AnimStates::LIFT;
    breakableObj->_lifted = true;
    _liftedObj = breakableObj;
    // Off the scenery layer, the object is no longer found by LiftObject.
    breakableObj->object().SetLayer(pulp::NameToLayer("Item"));
    SetAnimationState("Lift", breakableObj->_liftAnimation);
}

void CharacterControl::Lifting() {
    PlaySFX(_femalePrefix + Voices::Jump);
    if (!_liftedObj || !RightHandWeaponHolder) return;
    pulp::Object& obj = _liftedObj->object();
    obj.SetParent(RightHandWeaponHolder, false);
    // The offset grows with the object's width: an x scale of 2 shifts it by -0.8.
    obj.SetLocalPosition(Vec3(-0.4f * obj.localScale().x, 0.0f, 0.0f));
    obj.SetLocalRotation(pulp::kIdentityRotation);
}

void CharacterControl::SetCarrying(const ClipRef& carry) {
    if (_animatorOverrideController) {
        // An empty clip restores the fighter's own idle. LiftLayer keeps its last clip, which no
        // longer shows at weight 0.
        _animatorOverrideController->Set("Idle", carry ? carry : _idle._animation);
        if (carry) _animatorOverrideController->Set("LiftLayer", carry);
    }
    if (_animator) _animator->SetLayerWeight(kCarryLayer, carry ? 1.0f : 0.0f);
}

void CharacterControl::Lifted() {
    _attackLock = false;
    PlaySFX(_femalePrefix + Voices::Land);
    // If LiftDrop came first, the link is null and no carrying pose may be set.
    if (_liftedObj) SetCarrying(_liftedObj->_liftOwerWriteAnimation._animation);
}

void CharacterControl::LiftThrow() {
    _state = AnimStates::ATTACK;
    _attackLock = true;
    SetCarrying({});
    if (!_liftedObj) return;
    BreakableObj& obj = *_liftedObj;
    // Any power-up speed above 1 doubles the damage: 10 with a weapon factor of 1.5 gives 15, or
    // 30 powered up.
    obj._currentDamage = obj._throwDamage * _weaponDamageMuliplyer * (_powerUpSpeedMultiplyer > 1.0f ? 2.0f : 1.0f);
    SetAnimationState("Attack", obj._throwAttack.Attack);
}

void CharacterControl::LiftThrowed() {
    PlaySFX(_femalePrefix + Voices::Jump);
    PlaySFX(Sounds::Whoosh);
    _attackLock = false;
    _lifting = false;
    BreakableObj* obj = _liftedObj;
    // Cleared before the throw, so a later LiftDrop cannot drop an object already in flight.
    _liftedObj = nullptr;
    if (!obj) return;
    obj->_lifted = false;
    obj->object().SetParent(nullptr);
    obj->Throw(_direction, HitLayerMask);
}

void CharacterControl::LiftDrop() {
    _attackLock = false;
    _lifting = false;
    BreakableObj* obj = _liftedObj;
    _liftedObj = nullptr;
    // Unlike LiftThrowed, this can interrupt the carrying itself, before LiftThrow has reset the
    // pose, so it must do so here, even with no object left.
    SetCarrying({});
    if (!obj) return;
    obj->_lifted = false;
    obj->object().SetParent(nullptr);
    obj->Drop(_direction);
}
