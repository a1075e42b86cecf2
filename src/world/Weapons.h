#pragma once
// A weapon lying in the level, held, or flying. The weapon looks after its own
// life (registering with the level, glowing while it lies free, staying on the
// stage, breaking, flying with its own hit check, landing, vanishing when used
// up and then leaving the scene); picking up, swinging and deciding to throw
// belong to the fighter.
#include <string>
#include <vector>

#include "fighters/AnimStates.h"
#include "fighters/FighterRecords.h"
#include "platform/core/Component.h"
#include "platform/core/Layers.h"
#include "platform/render/Material.h"
#include "platform/core/Routine.h"

namespace pulp {
class Rigidbody;
class Collider;
}  // namespace pulp
class Flicker;
class GamePlayManager;

class Weapons : public pulp::Component {
    PULP_COMPONENT(Weapons)
public:
    void VisitFields(pulp::FieldVisitor& v) override;
    void OnCreate() override;
    void OnFirstActive() override;
    void OnFrame() override;
    void OnContactBegin(const pulp::Contact& contact) override;

    void ShiningMaterial();
    void DefaultMaterial();
    void BrokeWeapon();
    void Throw(int direction, pulp::LayerMask hitLayerMask);
    void AddForce(const pulp::Vec2& force, float direction);
    std::vector<pulp::Collider*> DrawHitBox(const pulp::Vec2& collSize) const;
    pulp::Routine ThrowCheck4Hit();
    void Check4Hit();
    // In a hand the body follows the hand and its shape pushes nobody (the
    // wielder least of all); let go, it is a plain falling body again.
    void SetHeld(bool held);
    // A vanished weapon leaves the scene once nobody holds it or heads for it.
    void Clear();

    // Radians per second of a tossed weapon's spin.
    static constexpr float kMaxSpin = 7.0f;

    // ---- from the template ----
    bool _enemyCantPick = false;
    float _damage = 1.0f;
    float _throwDamage = 1.0f;
    float _currentDamage = 0.0f;
    float _pickUpRange = 1.0f;
    Hand _animationHand = Hand::Right;
    int _useCount = 1;
    pulp::MaterialRef _defaultMaterail;
    pulp::MaterialRef _shiningMaterial;
    pulp::Object* _broken = nullptr;
    std::vector<AttackO> _weaponAttacks;
    pulp::Vec2 _throwForce{0.0f};
    bool _instantHide = false;
    float _throwCount = 1.0f;
    AttackO _throwAttack;
    pulp::Object* _attackEffect = nullptr;
    std::string _hitSound;
    std::string _breakSound;
    std::string _dropSound;

    // ---- run-time ----
    pulp::Object* _myTransform = nullptr;
    pulp::Rigidbody* _myRigidBody = nullptr;
    Flicker* _flickerEffect = nullptr;
    GamePlayManager* _gamePlayManager = nullptr;
    bool _throwed = false;
    bool _throwedCheck = false;
    int _throwDirection = 1;
    pulp::LayerMask HitLayerMask = 0;
    Hand holdedHand = Hand::Right;
    bool _picked = false;
    bool _enemyWantsToPick = false;
    std::vector<pulp::Collider*> _hitBefore;

private:
    void SetModelMaterial(const pulp::MaterialRef& material);
    void PlaySFX(const std::string& name) const;
};
