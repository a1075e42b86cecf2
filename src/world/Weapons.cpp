/*
 * Keeps a weapon's flight, landing and removal in step with the level's two weapon lists.
 * OnFirstActive enters it in both. Throw frees the body and starts ThrowCheck4Hit, which polls
 * Check4Hit until a strike or the ground clears _throwedCheck. On landing, OnContactBegin either
 * offers the weapon for picking again or, with no throws left, starts the blinking that leads to
 * Clear. _throwed stays set from the throw to the landing, past a strike, and _picked holds back
 * the stage clamp.
 */
#include "world/Weapons.h"

#include <algorithm>

#include "camera_effects/Flicker.h"
#include "fighters/CharacterControl.h"
#include "level/Config.h"
#include "level/GamePlayManager.h"
#include "level/LevelDesign.h"
#include "platform/physics/Collider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "presentation/MakeNoise.h"
#include "world/BreakableObj.h"
#include "world/Flight.h"

PULP_REGISTER_COMPONENT(Weapons);

using pulp::Vec2;
using pulp::Vec3;

namespace {
constexpr float kRestBeforeBlinking = 0.5f;  // seconds a used-up weapon lies still
constexpr float kClearRetry = 0.5f;
}  // namespace

void Weapons::VisitFields(pulp::FieldVisitor& v) {
    v("_enemyCantPick", _enemyCantPick);
    v("_damage", _damage);
    v("_throwDamage", _throwDamage);
    v("_currentDamage", _currentDamage);
    v("_pickUpRange", _pickUpRange);
    v("_animationHand", _animationHand);
    v("_useCount", _useCount);
    v("_defaultMaterail", _defaultMaterail);
    v("_shiningMaterial", _shiningMaterial);
    v("_broken", _broken);
    v("_weaponAttacks", _weaponAttacks);
    v("_throwForce", _throwForce);
    v("_instantHide", _instantHide);
    v("_throwCount", _throwCount);
    v("_throwAttack", _throwAttack);
    v("_attackEffect", _attackEffect);
    v("_hitSound", _hitSound);
    v("_breakSound", _breakSound);
    v("_dropSound", _dropSound);
    v("_throwed", _throwed);
    v("_throwedCheck", _throwedCheck);
    v("_throwDirection", _throwDirection);
    v("HitLayerMask", HitLayerMask);
    v("holdedHand", holdedHand);
    v("_picked", _picked);
    v("_enemyWantsToPick", _enemyWantsToPick);
}

void Weapons::OnCreate() {
    _myTransform = &object();
    _myRigidBody = object().GetComponent<pulp::Rigidbody>();
    _flickerEffect = object().GetComponent<Flicker>();
    pulp::Object* blinking = object().children().empty() ? nullptr : object().children().front();
    // A weapon with a broken model ends its life showing that one, so it starts hidden here and
    // replaces the first child as the part that blinks.
    if (_broken) {
        _broken->SetActive(false);
        blinking = _broken;
    }
    // Only the model the player sees at the end blinks; the flicker then
    // switches the whole weapon off.
    if (_flickerEffect) _flickerEffect->GFX = {blinking};
    // One that starts out in a hand does not glow.
    if (!_picked) ShiningMaterial();
}

void Weapons::OnFirstActive() {
    // The manager is found here and not in OnCreate, so until the first activation the clamp and
    // the sounds do nothing.
    _gamePlayManager = scene().FindComponent<GamePlayManager>(true);
    if (!_gamePlayManager) return;
    _gamePlayManager->_allWeapons.push_back(this);
    _gamePlayManager->_availableWeapons.push_back(this);
}

void Weapons::OnFrame() {
    if (_picked || !_gamePlayManager) return;
    const GamePlayManager& m = *_gamePlayManager;
    const Vec3 before = object().position();
    const bool arena = m._levelDesignScript && m._levelDesignScript->_specialBossScene;
    const Vec3 p = m.ClampToStage(before, arena, 1.0f);
    // Written only when the clamp changed something, so inside the bounds the physics alone moves
    // the weapon.
    if (p != before) object().SetPosition(p);
}

void Weapons::SetModelMaterial(const pulp::MaterialRef& material) {
    if (!material) return;  // a template without that look keeps the one it has
    auto apply = [&material](pulp::Object* model) {
        if (!model) return;
        if (auto* renderer = model->GetComponent<pulp::MeshRenderer>()) renderer->SetSharedMaterial(material);
    };
    // Both models get the material, so the look holds whichever of them BrokeWeapon leaves
    // showing.
    if (!object().children().empty()) apply(object().children().front());
    apply(_broken);
}

void Weapons::ShiningMaterial() { SetModelMaterial(_shiningMaterial); }

void Weapons::DefaultMaterial() { SetModelMaterial(_defaultMaterail); }

// Swaps the whole model for the broken one. With no _broken set, the first child is hidden and
// nothing takes its place.
void Weapons::BrokeWeapon() {
    if (!object().children().empty()) object().children().front()->SetActive(false);
    if (_broken) _broken->SetActive(true);
}

void Weapons::SetHeld(bool held) {
    if (_myRigidBody) _myRigidBody->isKinematic = held;
    for (pulp::Collider* c : object().GetComponents<pulp::Collider>()) c->isTrigger = held;
}

// Launch zeroes the velocity first, so each call replaces the motion the weapon had. The bounce in
// Check4Hit counts on that to end the flight path.
void Weapons::AddForce(const Vec2& force, float direction) {
    if (_myRigidBody)
        flight::Launch(*_myRigidBody, object(), force, direction, kMaxSpin, time().fixedDeltaTime * Config::FORCE_MULTIPLYER);
}

std::vector<pulp::Collider*> Weapons::DrawHitBox(const Vec2& collSize) const {
    return flight::HitBox(scene(), object().position(), collSize, HitLayerMask);
}

namespace {
// Fighters on the ground or dead are no targets: they neither shorten a throw nor get struck by
// it.
bool Down(const CharacterControl& fighter) {
    return fighter._state == AnimStates::KNOCKDOWN || fighter._state == AnimStates::DEATH;
}
}  // namespace

void Weapons::Throw(int direction, pulp::LayerMask hitLayerMask) {
    _hitBefore.clear();
    // Counted at the throw but read at the landing: from 1 it falls to 0 and the weapon is used up
    // when it lands, from 2 it falls to 1 and the weapon can be picked again.
    _throwCount -= 1.0f;
    _throwed = true;
    _throwedCheck = true;
    _throwDirection = direction;
    // DrawHitBox reads this mask, so it has to be set before the point-blank search below.
    HitLayerMask = hitLayerMask;
    // Must come before AddForce, as a body still kinematic would not take the push.
    SetHeld(false);
    const int destroyable = pulp::NameToLayer("DestroyableObject");
    bool pointBlank = false;
    // This search leaves _hitBefore alone, so whoever it finds can still be struck by Check4Hit a
    // moment later.
    for (pulp::Collider* c : DrawHitBox(_throwAttack.CollSize)) {
        if (c->object().layer() == destroyable) {
            pointBlank = true;
            break;
        }
        const CharacterControl* fighter = c->object().GetComponentInParent<CharacterControl>();
        if (fighter && !Down(*fighter)) {
            pointBlank = true;
            break;
        }
    }
    // Someone right at the hand: the weapon barely leaves it and strikes them.
    AddForce(pointBlank ? Vec2(0.1f, 0.0f) : _throwForce, static_cast<float>(direction));
    StartRoutine(ThrowCheck4Hit());
}

pulp::Routine Weapons::ThrowCheck4Hit() {
    co_await pulp::Wait{0.01f};
    while (_throwedCheck) {
        Check4Hit();
        co_await pulp::NextFrame{};
    }
}

void Weapons::Check4Hit() {
    const int destroyable = pulp::NameToLayer("DestroyableObject");
    bool hit = false;
    for (pulp::Collider* c : DrawHitBox(_throwAttack.CollSize)) {
        if (!flight::FirstMeeting(c, _hitBefore)) continue;
        if (c->object().layer() == destroyable) {
            // The layer alone counts as a hit: the flight ends even if no BreakableObj is found
            // above the collider.
            if (BreakableObj* obj = c->object().GetComponentInParent<BreakableObj>()) obj->Breake(_throwDirection);
            hit = true;
            continue;
        }
        CharacterControl* fighter = c->object().GetComponentInParent<CharacterControl>();
        // A fighter who cannot react is flown past here, whereas a thrown BreakableObj stops on
        // them.
        if (!fighter || !fighter->CanReact(_throwAttack) || Down(*fighter)) continue;
        fighter->_attackDirection = _throwDirection;
        fighter->MakeReaction(_throwAttack, _currentDamage, this, true, true);
        hit = true;
    }
    if (!hit) return;
    // Only the polling stops. _throwed stays set, so the fall after the bounce still counts as a
    // landing.
    _throwedCheck = false;
    const float a = random().Range(-0.5f, 0.5f);
    const float b = random().Range(0.9f, 1.1f);
    // The weapon hops up off the target. The sign of a picks the side, so the direction is a plain
    // 1.
    AddForce(Vec2(a, b), 1.0f);
    if (!_instantHide) return;
    // Switched off in the air, it will not land, so Clear is called from here and takes it out of
    // the lists.
    object().SetActive(false);
    Invoke("Clear", 0.0f, [this] { Clear(); });
}

void Weapons::OnContactBegin(const pulp::Contact& contact) {
    if (!contact.other || contact.other->layer() != pulp::NameToLayer("Environment")) return;
    // A weapon in a hand does not land, whatever the hand brushes.
    if (_picked && !_throwed) return;
    // Comes before the landing test, so a hard bounce after the landing is heard too.
    if (contact.relativeSpeed > 4.0f) PlaySFX(_dropSound);
    // Land clears _throwed, so later touches of the ground return here and the weapon is not
    // listed as available twice.
    if (!flight::Land(_throwed, _throwedCheck) || !_gamePlayManager) return;
    if (_throwCount <= 0.0f) {
        if (_flickerEffect) {
            _flickerEffect->StartRoutine(_flickerEffect->FlickerCoroutine(kRestBeforeBlinking));
            // With a Duration of 2 this comes 2.5 seconds after the landing.
            Invoke("Clear", kRestBeforeBlinking + _flickerEffect->Duration, [this] { Clear(); });
        }
        // Leaves the list at once, without waiting for the blinking, and is not offered as
        // available again.
        auto& all = _gamePlayManager->_allWeapons;
        all.erase(std::remove(all.begin(), all.end(), this), all.end());
        return;
    }
    // Throw does not clear _picked, so it is cleared here, which also lets OnFrame clamp the
    // weapon again.
    _picked = false;
    _enemyWantsToPick = false;
    _gamePlayManager->_availableWeapons.push_back(this);
    ShiningMaterial();
}

void Weapons::Clear() {
    // The blinking runs frame by frame and may end a moment after the timer;
    // a hand or an enemy's plan may still name it. Either way, later.
    const std::vector<CharacterControl*> fighters = scene().FindComponents<CharacterControl>(true);
    const bool pointedAt = std::any_of(fighters.begin(), fighters.end(),
                                       [this](const CharacterControl* f) { return f->StillPointsAt(this); });
    if (object().activeSelf() || pointedAt) {
        Invoke("Clear", kClearRetry, [this] { Clear(); });
        return;
    }
    // Fighters and lists drop their pointers before the object is destroyed, so none is left
    // dangling. Erasing from a list the weapon has already left does nothing.
    for (CharacterControl* f : fighters) f->ForgetWeapon(this);
    if (_gamePlayManager) {
        std::erase(_gamePlayManager->_allWeapons, this);
        std::erase(_gamePlayManager->_availableWeapons, this);
    }
    scene().Destroy(&object());
}

void Weapons::PlaySFX(const std::string& name) const {
    if (name.empty() || !_gamePlayManager || !_gamePlayManager->_makeNoise) return;
    _gamePlayManager->_makeNoise->PlaySFX(name);
}
