// Weapons in the fighter's hands: taking them up, swinging, throwing the worn
// ones away and letting them fall when knocked about. Player and enemies share
// these rules; enemies only add the choice of which weapon to walk to.
#include <algorithm>

#include "control/EnemyControl.h"
#include "fighters/CharacterControl.h"
#include "level/Config.h"
#include "level/GamePlayManager.h"
#include "platform/core/ContentError.h"
#include "platform/core/Object.h"
#include "platform/physics/Rigidbody.h"
#include "platform/core/Scene.h"
#include "world/Weapons.h"
#include "presentation/SoundNames.h"

using pulp::Vec2;
using pulp::Vec3;

namespace {
void Remove(std::vector<Weapons*>& list, const Weapons* weapon) {
    list.erase(std::remove(list.begin(), list.end(), weapon), list.end());
}
bool Contains(const std::vector<Weapons*>& list, const Weapons* weapon) {
    return std::find(list.begin(), list.end(), weapon) != list.end();
}
}  // namespace

void CharacterControl::AlreadyHasWeapon() {
    auto equip = [this](int number, Hand hand) {
        const std::string path = Config::WeaponTemplatePath(number);
        if (path.empty()) return;
        pulp::Object* o = scene().Instantiate(path, Vec3(0.0f), pulp::kIdentityRotation);
        auto* weapon = o->GetComponent<Weapons>();
        if (!weapon) throw pulp::ContentError(path, "", "a weapon template needs a Weapons component");
        _pickedWeapon = weapon;
        weapon->holdedHand = hand;
        _holdedWeaopons.push_back(weapon);
        SetWeaponValues(weapon);
        ParentWeaponToHand();
    };
    // A two-handed weapon leaves no hand for anything else.
    if (_bothtHandWeapon != 0) {
        equip(_bothtHandWeapon, Hand::Both);
        return;
    }
    if (_leftHandWeapon != 0) equip(_leftHandWeapon, Hand::Left);
    if (_rightHandWeapon != 0) equip(_rightHandWeapon, Hand::Right);
}

void CharacterControl::CheckWeaponInRange() {
    if (!_gamePlayManager) return;
    const Vec3 me = object().position();
    for (Weapons* weapon : _gamePlayManager->_availableWeapons) {
        const bool inReach = glm::distance(weapon->object().position(), me) < weapon->_pickUpRange && !weapon->_picked;
        if (inReach) {
            if (!Contains(_weaponsInRange, weapon)) _weaponsInRange.push_back(weapon);
        } else {
            Remove(_weaponsInRange, weapon);
        }
    }
}

bool CharacterControl::WeaponAction() {
    if (CanPickWeapon()) return true;
    if (_holdedWeaopons.empty()) return false;
    UseWeapon();
    return true;
}

bool CharacterControl::CanPickWeapon() {
    if (_weaponsInRange.empty() || _state != AnimStates::IDLE || _lifting) return false;
    Weapons* nearest = nullptr;
    float nearestDistance = 0.0f;
    const Vec3 me = object().position();
    for (Weapons* weapon : _weaponsInRange) {
        if (weapon->_picked) continue;
        const float d = glm::distance(weapon->object().position(), me);
        if (!nearest || d < nearestDistance) {
            nearest = weapon;
            nearestDistance = d;
        }
    }
    if (!nearest) return false;
    float hand = 1.0f;
    if (nearest->_animationHand == Hand::Both) {
        if (!_holdedWeaopons.empty()) return false;
        nearest->holdedHand = Hand::Both;
        hand = 0.0f;
    } else if (_holdedWeaopons.empty()) {
        nearest->holdedHand = Hand::Right;
    } else if (_holdedWeaopons.size() == 1 && _holdedWeaopons[0]->holdedHand == Hand::Left) {
        nearest->holdedHand = Hand::Right;
    } else if (_holdedWeaopons.size() == 1 && _holdedWeaopons[0]->holdedHand == Hand::Right) {
        nearest->holdedHand = Hand::Left;
        hand = -1.0f;
    } else {
        return false;  // both hands are full
    }
    _holdedWeaopons.push_back(nearest);
    PickWeapon(nearest, hand);
    return true;
}

void CharacterControl::PickWeapon(Weapons* weapon, float ind) {
    SetWeaponValues(weapon);
    _pickedWeapon = weapon;
    _state = AnimStates::PICK;
    _attackLock = true;
    SetAnimFloat("PickHand", ind);
    SetAnimTrigger("PickUp");
}

void CharacterControl::SetWeaponValues(Weapons* weapon) {
    if (weapon->_myRigidBody) {
        weapon->_myRigidBody->SetVelocity(Vec3(0.0f));
        weapon->_myRigidBody->SetAngularVelocity(Vec3(0.0f));
    }
    weapon->SetHeld(true);
    weapon->_picked = true;
    weapon->DefaultMaterial();
    weapon->_currentDamage = weapon->_damage * _weaponDamageMuliplyer;
}

void CharacterControl::WeaponPicked() {
    if (IsPlayer()) PlaySFX(Sounds::Pick);
    ParentWeaponToHand();
}

void CharacterControl::ParentWeaponToHand() {
    if (_pickedWeapon) {
        pulp::Object* holder = _pickedWeapon->holdedHand == Hand::Left ? LeftHandWeaponHolder : RightHandWeaponHolder;
        pulp::Object& w = _pickedWeapon->object();
        w.SetParent(holder, false);
        w.SetLocalPosition(Vec3(0.0f));
        w.SetLocalRotation(pulp::kIdentityRotation);
    }
    _pickedWeapon = nullptr;
    _attackLock = false;
}

void CharacterControl::UseWeapon() {
    if (_holdedWeaopons.empty()) return;
    Weapons* weapon = _holdedWeaopons.front();
    if (_holdedWeaopons.size() > 1) {
        // Two weapons take turns, the first taken first.
        weapon = _holdedWeaopons[std::clamp(_switchHandInd, 0, 1)];
        _switchHandInd = _switchHandInd == 0 ? 1 : 0;
    }
    if (weapon->_useCount < 1) {
        ThrowWeapon(weapon);
        return;
    }
    if (weapon->_attackEffect) {
        weapon->_attackEffect->SetActive(false);
        weapon->_attackEffect->SetActive(true);
    }
    if (weapon->_weaponAttacks.empty()) return;
    // A fresh record per swing: mirroring must never touch the weapon's own.
    const AttackO& entry = weapon->_weaponAttacks[random().Range(0, static_cast<int>(weapon->_weaponAttacks.size()))];
    AttackO attack;
    attack.Attack._animation = entry.Attack._animation;
    attack.Attack._animationSpeed = entry.Attack._animationSpeed;
    attack.Attack._mirrorAnimation = entry.Attack._mirrorAnimation;
    attack._attackType = entry._attackType;
    attack._attackDirection = entry._attackDirection;
    attack._poweredAttack = entry._poweredAttack;
    attack._knockDown = entry._knockDown;
    attack._hitPosition = entry._hitPosition;
    attack.CollSize = entry.CollSize;
    attack._customReactions = entry._customReactions;
    // Swung with the other hand than the clips were made for: the move is
    // mirrored and lands on the victim's other side.
    if (weapon->holdedHand != weapon->_animationHand) {
        attack.Attack._mirrorAnimation = !attack.Attack._mirrorAnimation;
        attack._attackDirection =
            attack._attackDirection == AttackDirection::Left ? AttackDirection::Right : AttackDirection::Left;
    }
    _currentDamage = weapon->_currentDamage;
    StartRoutine(MakeAttack(attack));
    // After the start, which clears it: this marks the blow as a weapon's.
    _usedWeapon = weapon;
}

void CharacterControl::ThrowWeapon(Weapons* weapon) {
    weapon->_currentDamage = weapon->_throwDamage * _weaponDamageMuliplyer;
    if (_powerUpSpeedMultiplyer > 1.0f) weapon->_currentDamage *= 2.0f;
    _throwedWeapon = weapon;
    _state = AnimStates::ATTACK;
    _attackLock = true;
    AnimationO clip;
    clip._animation = weapon->_throwAttack.Attack._animation;
    clip._animationSpeed = weapon->_throwAttack.Attack._animationSpeed;
    clip._mirrorAnimation = weapon->_throwAttack.Attack._mirrorAnimation;
    if (weapon->holdedHand != weapon->_animationHand) clip._mirrorAnimation = !clip._mirrorAnimation;
    SetAnimationState("Attack", clip);
}

void CharacterControl::WeaponThrowed() {
    Weapons* weapon = _throwedWeapon;
    _throwedWeapon = nullptr;
    // A throw cut short by a fall has already let the weapon go.
    if (!weapon || !Contains(_holdedWeaopons, weapon)) return;
    Remove(_holdedWeaopons, weapon);
    _attackLock = false;
    weapon->object().SetParent(nullptr);
    if (_gamePlayManager) Remove(_gamePlayManager->_availableWeapons, weapon);
    weapon->Throw(_direction, HitLayerMask);
}

void CharacterControl::DropWeapon() {
    for (Weapons* weapon : _holdedWeaopons) {
        weapon->_picked = false;
        weapon->_enemyWantsToPick = false;
        weapon->object().SetParent(nullptr);
        weapon->SetHeld(false);
        const float x = random().Range(-0.5f, 0.5f);
        const float y = random().Range(0.5f, 1.2f);
        weapon->AddForce(Vec2(x, y), 1.0f);
        weapon->ShiningMaterial();
    }
    _holdedWeaopons.clear();
}

bool CharacterControl::StillPointsAt(const Weapons* weapon) const {
    if (Contains(_holdedWeaopons, weapon)) return true;
    // A living enemy's brain reads the weapon it walks to; a dead one's never runs again.
    return _enemyControl && _enemyControl->_gonnaPickWeapon == weapon && _state != AnimStates::DEATH;
}

void CharacterControl::ForgetWeapon(const Weapons* weapon) {
    // What is left from earlier picks, swings and throws. None of it is read
    // again for a weapon that is gone: a pick or a throw sets these afresh and
    // a swing starts by clearing the weapon it used.
    Remove(_weaponsInRange, weapon);
    for (Weapons** slot : {&_pickedWeapon, &_usedWeapon, &_throwedWeapon})
        if (*slot == weapon) *slot = nullptr;
    if (!_enemyControl) return;
    Remove(_enemyControl->_canPickableWeapons, weapon);
    if (_enemyControl->_gonnaPickWeapon == weapon) _enemyControl->_gonnaPickWeapon = nullptr;
}
