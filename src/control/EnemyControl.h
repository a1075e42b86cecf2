#pragma once
// The brain of an enemy: drives its fighter with the same operations the
// player's input uses. Every chance is an integer percentage from the template;
// the strength comes from the level set-up.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Enum.h"
#include "platform/core/Math.h"

class CharacterControl;
class Weapons;

// How a training room's dummy behaves. Off: an enemy of a level, its chances
// deciding. Stand takes every blow and does nothing; Guard keeps its guard up
// and never strikes; Attack fights as any enemy does.
enum class DummyMode { Off, Stand, Guard, Attack };
PULP_ENUM_NAMES(DummyMode, "Off", "Stand", "Guard", "Attack");

class EnemyControl : public pulp::Component {
    PULP_COMPONENT(EnemyControl)
public:
    void VisitFields(pulp::FieldVisitor& v) override;

    void AwakeProc();
    void SetValues();
    void UpdateProc();
    void Seed();
    bool Combat();
    bool CantCombo();
    void Movement();
    void WeaponChecker();
    void CombatLock();
    void CombatUnLock();
    void CancelJumpingAttackInvoke();
    void Defence();
    void DefenceOff();
    void AvoidGrab();
    void AvoidGrabbing();
    void AttackAfterEskiv();
    void Attack();
    void JumpingAttack();
    // Stand and Guard: it only faces the player, and Guard raises its guard
    // whenever it can. No chance is rolled, so it can never strike back.
    bool HoldsBack() const { return _dummyMode == DummyMode::Stand || _dummyMode == DummyMode::Guard; }
    void StandGround();

    DummyMode _dummyMode = DummyMode::Off;

    bool _boss = false;
    float _health = 10.0f;
    float _punchPower = 2.0f;
    float _kickPower = 2.0f;
    float _weaponTecnique = 0.5f;
    std::string _name;
    float _seeDistance = 5.0f;
    pulp::Vec2 _combatRate{1.0f, 3.0f};
    int _attackFreq = 50;
    int _grabFreq = 10;
    int _defenceFreq = 10;
    int _eskivFreq = 10;
    int _avoidGrabFreq = 10;
    int _jumpAttackFreq = 0;
    bool _canPickWeapon = false;
    bool _canLift = false;
    bool _canAttackWhilePlayerInAir = false;
    bool _canPickBanana = false;
    pulp::Vec3 destinationPos{0.0f};
    float _stopDistance = 1.0f;
    float _moveSpeed = 0.0f;
    bool _combatLock = false;
    bool _iSaw = false;
    bool _jumpingAtackInProgress = false;
    Weapons* _gonnaPickWeapon = nullptr;
    bool _dontMove = false;
    int _orangeCount = 0;
    std::vector<int> _orangeCounts;
    CharacterControl* _characterControl = nullptr;
    CharacterControl* _playerCharacterControl = nullptr;
    std::vector<Weapons*> _canPickableWeapons;
};
