#pragma once
// The fighter: one component shared by the player's fighter and every enemy.
// It owns the state, the fighting data, the statistics and the links to the
// model's animation controller, and does the housekeeping every fighter shares.
// What to do comes from the controller beside it (PlayerControl or EnemyControl).
//
// The operations are spread over several files by concern:
//   CharacterControl.cpp          set-up, frame ticks, animation parameters, ToIDLE, guards
//   CharacterMovement.cpp         walking, turning, jumping, pushes
//   CharacterAttack.cpp           attacks, combos, hit boxes, the guard
//   CharacterReactions.cpp        dodges, guards, hits, knock-downs, health, death
//   CharacterContacts.cpp         landing, leaving the ground, knock-down and stand-up
//   CharacterPowerUp.cpp          power-up mode
//   CharacterWeapons.cpp          picking up, swinging, throwing and dropping weapons
//   CharacterGrab.cpp             seizing a fighter, the strikes of the hold, escapes
//   CharacterLift.cpp             lifting, carrying, throwing and dropping scenery
#include <array>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "fighters/AnimStates.h"
#include "fighters/FighterRecords.h"
#include "platform/core/Component.h"
#include "platform/core/Layers.h"
#include "platform/core/Routine.h"
#include "platform/core/Template.h"
#include "platform/physics/Physics.h"

namespace pulp {
class Animator;
class AnimatorOverrideController;
class Rigidbody;
class Collider;
}  // namespace pulp

class AnimationEvents;
class PlayerControl;
class EnemyControl;
class GamePlayManager;
class Flicker;
class Weapons;
class BreakableObj;

class CharacterControl final : public pulp::Component {
    PULP_COMPONENT(CharacterControl)
public:
    void VisitFields(pulp::FieldVisitor& v) override;
    void OnFirstActive() override;
    void OnFrame() override;      // the frame tick
    void OnLateFrame() override;  // the late frame tick: stay on the stage
    void OnContactBegin(const pulp::Contact& contact) override;
    void OnContactEnd(const pulp::Contact& contact) override;

    // ---- set-up and the animation controller ----
    void AwakeProc();
    void SetLocomotionAnimationStates();
    void SetAnimationState(const std::string& stateName, const AnimationO& animationObj);
    // Plays `clip` in a placeholder state: its speed, its mirror flag, the override, the trigger.
    void PlayInSlot(const std::string& slot, const ClipRef& clip, float speed, bool mirror = false);
    void SetAnimFloat(const std::string& anim, float value);
    void SetAnimBool(const std::string& anim, bool tf);
    void SetAnimTrigger(const std::string& name);
    void ResetTriggers();
    void ToIDLE();
    void AttackLock();
    float DistanceToGround() const;
    // The ray down to the ground from just above the feet, as far as the
    // ground distance and the shadow look.
    const std::optional<pulp::RayHit>& GroundProbe() const;
    void AnimatorMovement();
    void ShadowFollow();
    void SetShadowPosition(const pulp::Vec3& hitPoint);
    void SetShadowScale(float floorDistance);
    void SetShadowRotation(const pulp::Vec3& normal);

    // ---- guards: true when the action is refused ----
    bool CantMove() const;
    bool CantRotate() const;
    bool CantAttack() const;
    bool CantJump() const;
    bool CantGrab() const;
    bool CantDefence() const;
    bool CantEskiv() const;

    // ---- movement ----
    void Movement(const pulp::Vec3& axis);
    void WalkAnimation(float value);
    void LookatDirection();
    void ChangeDirection();
    void Jump();
    void Jumping();
    void AddForce(const pulp::Vec2& force);

    // ---- attacks ----
    void PunchCombo();
    void KickCombo();
    void BackPunchCombo();
    void BackKickCombo();
    void PrepeareAttack(const AttackSet& set);
    pulp::Routine MakeAttack(AttackO attack);
    void CancelCombo();
    void Check4Hit();
    std::vector<pulp::Collider*> DrawHitBox(const pulp::Vec2& collSize) const;
    bool GroundFight() const;
    void Defence(bool tf);

    // ---- reactions, health and death ----
    bool CanReact(const AttackO& attack) const;
    void MakeReaction(const AttackO& attack, float damage, Weapons* weapon, bool cantEskiv, bool slowMotionEffect);
    void SetHealth(float value);
    void SetUIHealth();
    bool IsDeath();
    void ShowHitEffect(float position);
    void ShowDefendEffect(float position);

    // ---- the ground cycle and effects ----
    void CancelStandUpInvoke();
    void ShowDustEffectLand();
    void ShowDustEffectJump();
    void KnockDown();
    void StandUpInvoke(float delay);
    void StandUp();

    // ---- weapons ----
    void AlreadyHasWeapon();
    void CheckWeaponInRange();
    bool WeaponAction();
    bool CanPickWeapon();
    void PickWeapon(Weapons* weapon, float ind);
    void WeaponPicked();
    void SetWeaponValues(Weapons* weapon);
    void ParentWeaponToHand();
    void UseWeapon();
    void ThrowWeapon(Weapons* weapon);
    void WeaponThrowed();
    void DropWeapon();
    // Whether this fighter holds the weapon or, alive, walks to it.
    bool StillPointsAt(const Weapons* weapon) const;
    // Drops every other mention of a weapon about to leave the scene.
    void ForgetWeapon(const Weapons* weapon);

    // ---- grabbing ----
    void GrabCombo();
    void GrabAttack();
    void Grab();
    CharacterControl* GrabFight() const;
    void GrabEmpty();
    void Grabbing(CharacterControl* enemyCharacterControl);
    void GrabbingAttack();
    void GrabHit();
    void GrabReaction();
    void GrabCheck();
    void Escape();
    void ReleaseMe();
    void ReleaseEnemy();
    void SetRelease();

    // ---- lifting ----
    BreakableObj* LiftObject() const;
    void Lift(BreakableObj* breakableObj);
    void Lifting();
    void Lifted();
    void LiftThrow();
    void LiftThrowed();
    void LiftDrop();

    // ---- power-up mode ----
    void PoweringUpStart();
    void PowerUpStart();
    void PoweringUpEnd();
    void PowerUpEnd();

    bool IsPlayer() const { return _playerControl != nullptr; }
    void PlaySFX(const std::string& name) const;
    void SlowMotion(float duration) const;

    // ---- tuning and identity ----
    bool _dontRun = false;
    bool _stayInStage = false;
    cinsiyet _cinsiyet = cinsiyet::Male;
    float _rotSpeed = 10.0f;
    float _speed = 2.5f;
    float _jumpForce = 4.0f;
    float _hitZdistance = 1.5f;
    float _standUpTime = 1.0f;
    bool _test = false;
    float _wallCheckDist = 0.75f;

    // ---- animation and fighting data ----
    AnimationO _idle, _walk;
    std::vector<AttackSetRef> _punches, _kicks;
    int _punchInd = 0, _kickInd = 0;
    AttackSetRef _punchBacks, _kickBacks, _jumpPunches, _jumpKicks, _groundPunches, _groundKicks;
    ReactionSetRef _reactions;
    AnimationO _grabEmpty;
    std::vector<GrabSetRef> _standingGrabs, _groundGrabs;

    // ---- statistics ----
    float _maximumHealth = 0.0f, _currentHealth = 0.0f;
    float _punchDamage = 0.0f, _kickDamage = 0.0f, _grabDamage = 0.0f;
    float _weaponDamageMuliplyer = 0.0f;

    // ---- run-time state ----
    AnimStates _state = AnimStates::IDLE;
    int _direction = 1;
    float _rot = 0.0f;
    // What LookatDirection last turned the model to, and the rotation that gave.
    float _turnedTo = std::numeric_limits<float>::quiet_NaN();
    pulp::Quat _turnedModel{1.0f, 0.0f, 0.0f, 0.0f};
    int _attackDirection = 0;
    float _knockDownForce = 0.0f;
    AttackO _currentAttackObject;
    float _currentDamage = 0.0f;
    bool _attackLock = false;
    bool _backAttack = false;
    int _comboInd = 0;
    // Blows, hold steps and jumps begun so far: how a training room tells a
    // press that did something from one the fighter was too busy for.
    int _movesBegun = 0;
    std::vector<pulp::Collider*> _hitBefore;
    float _powerUpSpeedMultiplyer = 1.0f;
    float _powerUpAttackValue = 0.095f;
    float _powerUpHitValue = 0.3f;

    // ---- weapons, grabs and lifting ----
    int _bothtHandWeapon = 0, _leftHandWeapon = 0, _rightHandWeapon = 0;
    std::vector<Weapons*> _holdedWeaopons, _weaponsInRange;
    Weapons* _pickedWeapon = nullptr;
    Weapons* _usedWeapon = nullptr;
    Weapons* _throwedWeapon = nullptr;
    int _switchHandInd = 0;
    GrabSetRef _currentGrab;
    int _grabbedDirection = 0;
    bool _iamGrabbed = false, _grabbed = false, _waitingGrabReaction = false, _groundGrab = false;
    int _standingGrabCount = 0;
    CharacterControl* _enemyCharacterControl = nullptr;
    BreakableObj* _liftedObj = nullptr;
    bool _lifting = false;

    // ---- shadow ----
    pulp::Object* _ShadowTransform = nullptr;
    float _blobShadowSize = 1.0f;
    float _distanceScale = 2.0f;
    bool _followTerrainRotation = false;
    float _rayDist = 10.0f;
    float _yoffset = 0.1f;

    // ---- effects (made at set-up, hidden until shown) ----
    pulp::Object* HitEffect = nullptr;
    pulp::Object* DefendEffect = nullptr;
    pulp::Object* DustEffectJump = nullptr;
    pulp::Object* DustEffectLand = nullptr;
    pulp::Object* _customHitEffect = nullptr;
    pulp::Object* powerUpEffectLeft = nullptr;
    pulp::Object* powerUpEffectRight = nullptr;

    // ---- links ----
    pulp::Object* _myTransform = nullptr;
    pulp::Object* _animatorTransform = nullptr;
    pulp::Animator* _animator = nullptr;
    std::shared_ptr<pulp::AnimatorOverrideController> _animatorOverrideController;
    pulp::Rigidbody* _myRigidbody = nullptr;
    AnimationEvents* _animationEvents = nullptr;
    PlayerControl* _playerControl = nullptr;
    EnemyControl* _enemyControl = nullptr;
    GamePlayManager* _gamePlayManager = nullptr;
    Flicker* _flicker = nullptr;
    std::string _femalePrefix;
    pulp::Object* LeftHandWeaponHolder = nullptr;
    pulp::Object* RightHandWeaponHolder = nullptr;

    // ---- physics layers and the hit filter ----
    int EnemyLayer = 0;
    int DestroyableObjectLayer = 0;
    int EnvironmentLayer = 0;
    pulp::LayerMask HitLayerMask = 0;

private:
    // The last few ground rays, so one asked for twice in a tick from the same spot is cast once.
    struct Probe {
        std::int64_t tick = -1;
        pulp::Vec3 from{0.0f};
        float length = 0.0f;
        std::optional<pulp::RayHit> hit;
    };
    mutable std::array<Probe, 2> _probes;
    mutable std::size_t _nextProbe = 0;
    pulp::Object* MakeEffect(const char* templatePath);
    void InstallOverrideTable();
    bool BeginAttack(float damage, const AttackSetRef& groundGrabSet, std::vector<AttackSetRef>& sets, int& setIndex);
    void ForwardAttack(float damage, std::vector<AttackSetRef>& sets, int& setIndex, std::vector<AttackSetRef>& otherSets,
                       int& otherIndex, const AttackSetRef& airSet, const AttackSetRef& groundSet,
                       bool weaponFirst = false);
    void BlockedBlow(const AttackO& attack);
    void Dodge(const AttackO& attack);
    void InfoText(const std::string& text) const;
    void PowerUpBar(float value) const;
    // The camera's usual distance after a close-up of a grab.
    void CameraBack() const;
    // The carrying clip on the idle slot and the carrying layer, or none: the fighter's own idle.
    void SetCarrying(const ClipRef& carry);
};
