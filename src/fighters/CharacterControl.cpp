/*
 * Sets a fighter up, drives its animator and runs its frame, for the player and enemies alike.
 * AwakeProc finds the components and decides by the presence of a PlayerControl which of the two
 * it is; OnFirstActive then installs the override table and the idle and walk clips. Each frame
 * OnFrame refreshes the ground distance, weapons, grabs, position and shadow before the controller
 * acts. Actions are gated by the Cant guards, which read _state and a few flags, and clip events
 * end them through AttackLock and ToIDLE.
 */
#include "fighters/CharacterControl.h"

#include <algorithm>

#include "camera_effects/Flicker.h"
#include "control/EnemyControl.h"
#include "control/PlayerControl.h"
#include "fighters/AnimationEvents.h"
#include "fighters/MoveList.h"
#include "level/Config.h"
#include "level/GamePlayManager.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorOverrideController.h"
#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "presentation/MakeNoise.h"
#include "world/BreakableObj.h"

PULP_REGISTER_COMPONENT(CharacterControl);

using pulp::Vec3;

// Run-time bookkeeping such as _hitBefore, _usedWeapon and the ground probes is not offered to the
// visitor, nor are links such as _animator and _playerControl. Those are set by AwakeProc or at
// the start of an attack.
void CharacterControl::VisitFields(pulp::FieldVisitor& v) {
    v("_dontRun", _dontRun);
    v("_stayInStage", _stayInStage);
    v("_cinsiyet", _cinsiyet);
    v("_rotSpeed", _rotSpeed);
    v("_speed", _speed);
    v("_jumpForce", _jumpForce);
    v("_hitZdistance", _hitZdistance);
    v("_standUpTime", _standUpTime);
    v("_test", _test);
    v("_wallCheckDist", _wallCheckDist);
    v("_idle", _idle);
    v("_walk", _walk);
    v("_punches", _punches);
    v("_kicks", _kicks);
    v("_punchInd", _punchInd);
    v("_kickInd", _kickInd);
    v("_punchBacks", _punchBacks);
    v("_kickBacks", _kickBacks);
    v("_jumpPunches", _jumpPunches);
    v("_jumpKicks", _jumpKicks);
    v("_groundPunches", _groundPunches);
    v("_groundKicks", _groundKicks);
    v("_reactions", _reactions);
    v("_grabEmpty", _grabEmpty);
    v("_standingGrabs", _standingGrabs);
    v("_groundGrabs", _groundGrabs);
    v("_maximumHealth", _maximumHealth);
    v("_currentHealth", _currentHealth);
    v("_punchDamage", _punchDamage);
    v("_kickDamage", _kickDamage);
    v("_grabDamage", _grabDamage);
    v("_weaponDamageMuliplyer", _weaponDamageMuliplyer);
    v("_state", _state);
    v("_direction", _direction);
    v("_rot", _rot);
    v("_attackDirection", _attackDirection);
    v("_knockDownForce", _knockDownForce);
    v("_currentAttackObject", _currentAttackObject);
    v("_currentDamage", _currentDamage);
    v("_attackLock", _attackLock);
    v("_backAttack", _backAttack);
    v("_comboInd", _comboInd);
    v("_movesBegun", _movesBegun);
    v("_powerUpSpeedMultiplyer", _powerUpSpeedMultiplyer);
    v("_powerUpAttackValue", _powerUpAttackValue);
    v("_powerUpHitValue", _powerUpHitValue);
    v("_bothtHandWeapon", _bothtHandWeapon);
    v("_leftHandWeapon", _leftHandWeapon);
    v("_rightHandWeapon", _rightHandWeapon);
    v("_switchHandInd", _switchHandInd);
    v("_currentGrab", _currentGrab);
    v("_grabbedDirection", _grabbedDirection);
    v("_iamGrabbed", _iamGrabbed);
    v("_grabbed", _grabbed);
    v("_waitingGrabReaction", _waitingGrabReaction);
    v("_groundGrab", _groundGrab);
    v("_standingGrabCount", _standingGrabCount);
    v("_enemyCharacterControl", _enemyCharacterControl);
    v("_liftedObj", _liftedObj);
    v("_lifting", _lifting);
    v("_ShadowTransform", _ShadowTransform);
    v("_blobShadowSize", _blobShadowSize);
    v("_distanceScale", _distanceScale);
    v("_followTerrainRotation", _followTerrainRotation);
    v("_rayDist", _rayDist);
    v("_yoffset", _yoffset);
    v("HitEffect", HitEffect);
    v("DefendEffect", DefendEffect);
    v("DustEffectJump", DustEffectJump);
    v("DustEffectLand", DustEffectLand);
    v("_customHitEffect", _customHitEffect);
    v("powerUpEffectLeft", powerUpEffectLeft);
    v("powerUpEffectRight", powerUpEffectRight);
    v("_femalePrefix", _femalePrefix);
    v("LeftHandWeaponHolder", LeftHandWeaponHolder);
    v("RightHandWeaponHolder", RightHandWeaponHolder);
    v("EnemyLayer", EnemyLayer);
    v("DestroyableObjectLayer", DestroyableObjectLayer);
    v("EnvironmentLayer", EnvironmentLayer);
    v("HitLayerMask", HitLayerMask);
}

// ---- set-up ----

pulp::Object* CharacterControl::MakeEffect(const char* templatePath) {
    // Made inactive; AnimationEvents::Show later moves it into place and switches it on.
    pulp::Object* effect = scene().Instantiate(templatePath, Vec3(0.0f), pulp::kIdentityRotation);
    effect->SetActive(false);
    return effect;
}

// The model's animator gets a clip override table of this fighter's own.
void CharacterControl::InstallOverrideTable() {
    // Each call builds a new table, and clips put into the earlier one do not carry over. That is
    // why OnFirstActive sets the idle and walk clips after calling this. Without an animator the
    // links stay as they were, and the SetAnim helpers do nothing while _animator is null.
    _animator = object().GetComponentInChildren<pulp::Animator>(true);
    if (!_animator) return;
    _animatorOverrideController = std::make_shared<pulp::AnimatorOverrideController>(_animator->controller());
    _animator->SetOverrideController(_animatorOverrideController);
    _animatorTransform = &_animator->object();
}

void CharacterControl::AwakeProc() {
    // 1-2. Links, and a clip override table of this fighter's own.
    _myTransform = &object();
    _myRigidbody = object().GetComponent<pulp::Rigidbody>();
    // Driven every frame: a fighter at rest is about to move again.
    if (_myRigidbody) _myRigidbody->canSleep = false;
    InstallOverrideTable();
    _animationEvents = object().GetComponentInChildren<AnimationEvents>(true);
    _flicker = object().GetComponent<Flicker>();

    // 3-4. Shadow and effects, made once and reused.
    _ShadowTransform = scene().Instantiate("Shadow", Vec3(0.0f), pulp::kIdentityRotation);
    // With no parent the shadow does not rise or turn with the fighter; ShadowFollow places it on
    // the ground each frame.
    _ShadowTransform->SetParent(nullptr);
    _ShadowTransform->SetName(object().name() + "Shadow");  // "PlayerShadow": one name per fighter
    HitEffect = MakeEffect("HitEffect");
    DefendEffect = MakeEffect("DefendEffect");
    DustEffectJump = MakeEffect("DustEffectJump");
    DustEffectLand = MakeEffect("DustEffectLand");
    if (_customHitEffect) _customHitEffect->SetActive(false);

    // 5. Voice prefix.
    _femalePrefix = _cinsiyet == cinsiyet::Female ? "F" : "";

    // This component alone decides the side: a fighter with it is the player, any other is set up
    // as an enemy.
    _playerControl = object().GetComponent<PlayerControl>();
    if (_playerControl) {
        // 6. The player: upgraded statistics, power-up glow in both hands, facing +z.
        EnemyLayer = pulp::NameToLayer("Enemy");
        // Must come first: _healthU and the powers that Damage reads start at 0 and get their
        // values here.
        _playerControl->SetValues();
        _currentHealth = _maximumHealth = _playerControl->_healthU;
        const BlowDamage damage = _playerControl->Damage();
        _punchDamage = damage.punch;
        _kickDamage = damage.kick;
        _grabDamage = damage.grab;
        _weaponDamageMuliplyer = _playerControl->_weaponTecniqueU;
        auto glow = [this](pulp::Object* holder) -> pulp::Object* {
            if (!holder) return nullptr;
            pulp::Object* effect = scene().Instantiate("PowerUpEffect", Vec3(0.0f), pulp::kIdentityRotation, holder);
            effect->SetLocalPosition(Vec3(0.0f));
            // Sizes the glow to the hand's holder: an x scale of 20 gives 1, and 10 gives 0.5.
            effect->SetLocalScale(Vec3(holder->localScale().x / 20.0f));
            effect->SetActive(false);
            return effect;
        };
        powerUpEffectLeft = glow(LeftHandWeaponHolder);
        powerUpEffectRight = glow(RightHandWeaponHolder);
        _direction = 1;
        _rot = 0.0f;
    } else {
        // 7. An enemy: a name if it has none, facing -z.
        EnemyLayer = pulp::NameToLayer("Player");
        _enemyControl = object().GetComponent<EnemyControl>();
        // A name already given is kept; otherwise one is drawn from the list for the fighter's
        // gender.
        if (_enemyControl && _enemyControl->_name.empty()) {
            const auto& names = _cinsiyet == cinsiyet::Female ? Config::FemaleNames : Config::MaleNames;
            _enemyControl->_name = std::string(names[random().Range(0, static_cast<int>(names.size()))]);
        }
        _direction = -1;
        _rot = 180.0f;
    }
    // The model's yaw has to agree with _direction: 0 degrees goes with 1 and 180 with -1.
    if (_animatorTransform) _animatorTransform->SetEulerAngles(Vec3(0.0f, _rot, 0.0f));

    // 8. Layers and the hit filter.
    DestroyableObjectLayer = pulp::NameToLayer("DestroyableObject");
    EnvironmentLayer = pulp::NameToLayer("Environment");
    // Built once both layers are known. The fighter's own side is not in the mask, so enemies'
    // blows pass through each other and reach only the player's layer and breakable scenery.
    HitLayerMask = pulp::MaskOf(EnemyLayer) | pulp::MaskOf(DestroyableObjectLayer);
    // 9. Starting weapons.
    AlreadyHasWeapon();
}

void CharacterControl::OnFirstActive() {
    _powerUpSpeedMultiplyer = 1.0f;
    InstallOverrideTable();
    SetLocomotionAnimationStates();
}

// ---- the animation controller ----

void CharacterControl::SetLocomotionAnimationStates() {
    // The power-up multiplier is worked in at the time of the call, so this has to run again after
    // the multiplier changes for idle and walk to follow it.
    SetAnimFloat("IdleSpeed", _idle._animationSpeed * _powerUpSpeedMultiplyer);
    SetAnimBool("IdleMirror", _idle._mirrorAnimation);
    if (_animatorOverrideController) _animatorOverrideController->Set("Idle", _idle._animation);
    SetAnimFloat("WalkSpeed", _walk._animationSpeed * _powerUpSpeedMultiplyer);
    SetAnimBool("WalkMirror", _walk._mirrorAnimation);
    if (_animatorOverrideController) _animatorOverrideController->Set("Walk", _walk._animation);
}

void CharacterControl::SetAnimationState(const std::string& stateName, const AnimationO& animationObj) {
    PlayInSlot(stateName, animationObj._animation, animationObj._animationSpeed * _powerUpSpeedMultiplyer,
               animationObj._mirrorAnimation);
}

// One slot name yields all the animator's parameters: "Attack" sets "AttackSpeed" and
// "AttackMirror", replaces the clip "Attack" and fires the trigger "Attack". The trigger comes
// last so that speed, mirroring and clip are in place when the state starts.
void CharacterControl::PlayInSlot(const std::string& slot, const ClipRef& clip, float speed, bool mirror) {
    SetAnimFloat(slot + "Speed", speed);
    SetAnimBool(slot + "Mirror", mirror);
    if (_animatorOverrideController) _animatorOverrideController->Set(slot, clip);
    SetAnimTrigger(slot);
}

void CharacterControl::SetAnimFloat(const std::string& anim, float value) {
    if (_animator) _animator->SetFloat(anim, value);
}

void CharacterControl::SetAnimBool(const std::string& anim, bool tf) {
    if (_animator) _animator->SetBool(anim, tf);
}

void CharacterControl::SetAnimTrigger(const std::string& name) {
    if (_animator) _animator->SetTrigger(name);
}

// Withdraws requests the animator has not yet acted on, so an attack or reaction asked for earlier
// cannot start after the action that replaced it.
void CharacterControl::ResetTriggers() {
    if (!_animator) return;
    for (const char* trigger : {"Attack", "Reaction", "Die", "PickUp", "Lift", "KnockDown", "Throw"})
        _animator->ResetTrigger(trigger);
    SetAnimBool("JumpAttacking", false);
    SetAnimBool("Jump", false);
}

// ---- frame ticks ----

void CharacterControl::OnFrame() {
    if (_dontRun) return;
    // An interrupted attack never reaches its clip's AttackLock event. Clearing the lock here,
    // once the state has moved on, keeps CantAttack and CantGrab from refusing forever.
    if (_state != AnimStates::ATTACK && _state != AnimStates::PICK && _state != AnimStates::LIFT) {
        _attackLock = false;
        _backAttack = false;
    }
    SetAnimFloat("GroundDist", DistanceToGround());
    CheckWeaponInRange();
    GrabCheck();
    // Comes before the shadow, which then follows the position the model's motion has just
    // produced.
    AnimatorMovement();
    ShadowFollow();
    if (_playerControl)
        _playerControl->UpdateProc();
    else if (_enemyControl)
        _enemyControl->UpdateProc();
}

void CharacterControl::OnLateFrame() {
    if (_dontRun || !_gamePlayManager || !_gamePlayManager->_clampCharacterPositions) return;
    // Enemies keep a step inside the stage's ends; the player may reach them.
    const Vec3 at = object().position();
    const Vec3 held = _gamePlayManager->ClampToStage(at, _stayInStage, IsPlayer() ? 0.0f : 1.0f);
    if (held != at) object().SetPosition(held);  // a move re-touches the whole skeleton
}

namespace {
constexpr float kGroundRay = 10.0f;      // how far down the ground distance looks
constexpr float kProbeLift = 0.2f;       // rays start a hand's breadth above the feet
}  // namespace

// The result refers to a slot of the small cache, which later probes reuse in turn. Read it at
// once and do not keep the reference across a move.
const std::optional<pulp::RayHit>& CharacterControl::GroundProbe() const {
    // From a hand's breadth above the feet: a ray starting on the ground's
    // surface may slip through it. The ground distance and the shadow ask
    // for the same ray down; while the fighter has not moved within a tick
    // it is cast once.
    const Vec3 from = object().position() + Vec3(0.0f, kProbeLift, 0.0f);
    // One length serves both users and each applies its own limit afterwards. With a _rayDist of
    // 12 the ray is 12.2 long, yet DistanceToGround still ignores anything beyond 10.
    const float length = std::max(kGroundRay, _rayDist + kProbeLift);
    const std::int64_t tick = time().frameCount;
    for (Probe& p : _probes)
        if (p.tick == tick && p.from == from && p.length == length) return p.hit;
    Probe& p = _probes[_nextProbe];
    _nextProbe = (_nextProbe + 1) % _probes.size();
    p.tick = tick;
    p.from = from;
    p.length = length;
    auto* world = scene().FindSystem<pulp::PhysicsWorld>();
    p.hit = world ? world->Raycast(from, Vec3(0.0f, -1.0f, 0.0f), length, pulp::MaskOf(EnvironmentLayer))
                  : std::nullopt;
    return p.hit;
}

// Measured from 0.2 above the feet, so a fighter standing on the ground reads about 0.2. No ground
// within 10 units reads as 0, which callers cannot tell from being very close to it.
float CharacterControl::DistanceToGround() const {
    const auto& hit = GroundProbe();
    return hit && hit->distance <= kGroundRay ? hit->distance : 0.0f;
}

// Clips may shift the model away from its parent. That shift is handed to the fighter and the
// model put back at the origin, so that collider and model stay together. The sideways part is
// dropped: an offset of (0.1, 0, 0.3) moves the fighter by 0.3 along z only.
void CharacterControl::AnimatorMovement() {
    if (!_animatorTransform) return;
    const Vec3 offset = _animatorTransform->localPosition();
    // The squared length is compared, so shifts shorter than 0.00001 are left alone and a still
    // model causes no move.
    if (glm::dot(offset, offset) < 1e-10f) return;
    _animatorTransform->SetLocalPosition(Vec3(0.0f));
    object().Translate(Vec3(0.0f, offset.y, offset.z));
}

void CharacterControl::ShadowFollow() {
    if (!_ShadowTransform) return;
    const auto& hit = GroundProbe();
    // With no ground in reach the shadow stays where it was last put.
    if (!hit || hit->distance > _rayDist + kProbeLift) return;
    SetShadowPosition(hit->point);
    SetShadowScale(object().position().y - hit->point.y);
    if (_followTerrainRotation) SetShadowRotation(hit->normal);
}

void CharacterControl::SetShadowPosition(const Vec3& hitPoint) {
    _ShadowTransform->SetPosition(hitPoint + Vec3(0.0f, _yoffset, 0.0f));
}

void CharacterControl::SetShadowScale(float floorDistance) {
    // The shadow grows with height: size 1, height 2 and a _distanceScale of 4 give 1.5.
    // _distanceScale must not be 0.
    _ShadowTransform->SetLocalScale(Vec3(_blobShadowSize + floorDistance / _distanceScale));
}

void CharacterControl::SetShadowRotation(const Vec3& normal) {
    // The shortest turn that takes straight up to the ground's normal, so the shadow lies flat on
    // a slope.
    _ShadowTransform->SetRotation(glm::rotation(Vec3(0.0f, 1.0f, 0.0f), glm::normalize(normal)));
}

// ---- ends of actions ----

void CharacterControl::ToIDLE() {
    if (_dontRun) return;
    // A clip that was interrupted may still deliver its closing event. These states must not be
    // ended by it: a jump, a fall, a hold by another fighter or death would otherwise snap back to
    // idle.
    switch (_state) {
        case AnimStates::IDLE:
        case AnimStates::JUMP:
        case AnimStates::KNOCKINGDOWN:
        case AnimStates::GRABBED:
        case AnimStates::DEATH: return;
        default: break;
    }
    // A fighter whose health ran out on his feet dies here, when his current action ends. DEATH is
    // set even if there is no clip to play for it.
    if (_currentHealth <= 0.0f) {
        if (_reactions && !_reactions->_diesStand.empty()) {
            const auto& list = _reactions->_diesStand;
            SetAnimationState("Die", list[random().Range(0, static_cast<int>(list.size()))]);
        }
        SetAnimBool("Death", true);
        _state = AnimStates::DEATH;
        return;
    }
    _iamGrabbed = false;
    _state = AnimStates::IDLE;
    SetAnimBool("KnockingDown", false);
    SetAnimBool("JumpAttacking", false);
    // An enemy held still during the action is released and calls Seed as it becomes idle again.
    if (_enemyControl && _enemyControl->_dontMove) {
        _enemyControl->_dontMove = false;
        _enemyControl->Seed();
    }
}

// Opens the next attack before the current clip is over. _state remains ATTACK, which CantAttack
// does not list, so a further press can chain the combo from here.
void CharacterControl::AttackLock() {
    _attackLock = false;
    // A rear attack is struck without turning; once it is done the yaw is set to match _direction
    // again.
    if (_backAttack) {
        _backAttack = false;
        _rot = _direction == 1 ? 0.0f : 180.0f;
    }
}

// ---- guards ----

namespace {
using S = AnimStates;
}  // namespace

// JUMP, AIR and JUMPATTACK are not listed, so a fighter can still be steered in the air.
bool CharacterControl::CantMove() const {
    return IsOneOf(_state, {S::HIT, S::KNOCKINGDOWN, S::KNOCKDOWN, S::STANDINGUP, S::ATTACK, S::PICK, S::GRAB, S::GRABBED,
                       S::DEFENCE, S::DEATH, S::LIFT});
}

// The same states as CantMove except ATTACK: an attacking fighter stands still but may turn.
bool CharacterControl::CantRotate() const {
    return IsOneOf(_state, {S::HIT, S::KNOCKINGDOWN, S::KNOCKDOWN, S::STANDINGUP, S::PICK, S::GRAB, S::GRABBED, S::DEFENCE,
                       S::DEATH, S::LIFT});
}

// ATTACK is left to the lock, and GRAB is allowed because BeginAttack turns a press during a hold
// into a grab attack.
bool CharacterControl::CantAttack() const {
    return _attackLock || IsOneOf(_state, {S::HIT, S::KNOCKINGDOWN, S::KNOCKDOWN, S::STANDINGUP, S::JUMPATTACK, S::GRABBED,
                                      S::DEATH, S::LIFT});
}

bool CharacterControl::CantJump() const {
    // Relies on the order of AnimStates: everything from JUMP (1) to LIFT (14) forbids a jump
    // except ATTACK and GRAB, leaving IDLE and POWERINGUP free. A state added in between is
    // forbidden by default.
    const bool forbidden = _state >= S::JUMP && _state <= S::LIFT && _state != S::ATTACK && _state != S::GRAB;
    return forbidden || _lifting || DistanceToGround() > 0.5f;
}

// CantAttack's states plus JUMP, AIR and PICK, since a grab has no airborne form here.
bool CharacterControl::CantGrab() const {
    return _attackLock || IsOneOf(_state, {S::JUMP, S::AIR, S::HIT, S::KNOCKINGDOWN, S::KNOCKDOWN, S::STANDINGUP,
                                      S::JUMPATTACK, S::PICK, S::GRABBED, S::DEATH, S::LIFT});
}

// Lists the same states that Defence(true) refuses; a change to one list belongs in the other too.
bool CharacterControl::CantDefence() const {
    return _lifting || IsOneOf(_state, {S::JUMP, S::AIR, S::HIT, S::KNOCKINGDOWN, S::KNOCKDOWN, S::STANDINGUP, S::ATTACK,
                                   S::JUMPATTACK, S::PICK, S::DEATH, S::LIFT});
}

// Looser than CantDefence: HIT and ATTACK pass, and _lifting is not asked.
bool CharacterControl::CantEskiv() const {
    return IsOneOf(_state, {S::JUMP, S::AIR, S::KNOCKINGDOWN, S::KNOCKDOWN, S::STANDINGUP, S::JUMPATTACK, S::PICK, S::DEATH,
                       S::LIFT});
}

// Silent when there is no manager or no sound player, so callers need not check.
void CharacterControl::PlaySFX(const std::string& name) const {
    if (_gamePlayManager && _gamePlayManager->_makeNoise) _gamePlayManager->_makeNoise->PlaySFX(name);
}
