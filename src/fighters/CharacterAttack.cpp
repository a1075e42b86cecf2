// Choosing and starting attacks, combos, and finding whom a blow strikes.
#include "camera_effects/CamShake.h"
#include "control/EnemyControl.h"
#include "control/PlayerControl.h"
#include "fighters/CharacterControl.h"
#include "level/GamePlayManager.h"
#include "platform/physics/Collider.h"
#include "platform/core/Object.h"
#include "platform/physics/Physics.h"
#include "world/BreakableObj.h"
#include "world/Weapons.h"

using pulp::Vec2;
using pulp::Vec3;

namespace {
// The upper bound is exclusive, so the result is a valid index only for a list that is not empty;
// the callers here check that first.
template <class T>
int RandomIndex(pulp::Random& random, const std::vector<T>& list) {
    return random.Range(0, static_cast<int>(list.size()));
}
}  // namespace

// Steps shared by punches and kicks, forward or rear: false when the attack is
// refused or handled already (a grab waiting for its reaction).
bool CharacterControl::BeginAttack(float damage, const AttackSetRef& groundGrabSet, std::vector<AttackSetRef>& sets,
                                   int& setIndex) {
    if (CantAttack()) return false;
    // With an object held overhead, an attack button throws it and no blow begins.
    if (_lifting) {
        LiftThrow();
        return false;
    }
    // Kept for later: Check4Hit reads it when the blow lands, not when the button is pressed.
    _currentDamage = damage;
    if (_state == AnimStates::GRAB) {
        if (_waitingGrabReaction) return false;
        if (_groundGrab) {
            if (groundGrabSet) PrepeareAttack(*groundGrabSet);
        } else if (!sets.empty()) {
            setIndex = RandomIndex(random(), sets);
            // A standing grab jumps to the last attack of the drawn set: with four attacks the
            // index becomes 3. An empty set gives -1, but PrepeareAttack returns before using it.
            _comboInd = static_cast<int>(sets[setIndex]->_attacks.size()) - 1;
            PrepeareAttack(*sets[setIndex]);
        }
        return false;
    }
    SetAnimFloat("Speed", 0.0f);
    return true;
}

void CharacterControl::ForwardAttack(float damage, std::vector<AttackSetRef>& sets, int& setIndex,
                                     std::vector<AttackSetRef>& otherSets, int& otherIndex, const AttackSetRef& airSet,
                                     const AttackSetRef& groundSet, bool weaponFirst) {
    if (!BeginAttack(damage, groundSet, sets, setIndex)) return;
    if (_state == AnimStates::JUMP || _state == AnimStates::AIR) {
        // The distance is measured from 0.2 above the feet, so the feet must be more than 0.4 up.
        // Lower than that the press is used up without a blow.
        if (DistanceToGround() > 0.6f && airSet) PrepeareAttack(*airSet);
        return;
    }
    if (weaponFirst && WeaponAction()) return;
    if (GroundFight() && groundSet && !groundSet->_attacks.empty()) {
        PrepeareAttack(*groundSet);
        return;
    }
    if (sets.empty()) return;
    // The other set is drawn afresh, so a kick after a punch continues the
    // count in a new random kick set (and the other way round).
    if (!otherSets.empty()) otherIndex = RandomIndex(random(), otherSets);
    // The count picks the attack and Check4Hit advances it. With sets of three, 0, 1 and 2 play in
    // turn, then 3 wraps to 0 and a new set is drawn. In mid-combo the set is kept.
    if (_comboInd >= static_cast<int>(sets[setIndex]->_attacks.size())) {
        _comboInd = 0;
        setIndex = RandomIndex(random(), sets);
    } else if (_comboInd == 0) {
        setIndex = RandomIndex(random(), sets);
    }
    if (_test) setIndex = static_cast<int>(sets.size()) - 1;
    PrepeareAttack(*sets[setIndex]);
}

void CharacterControl::PunchCombo() {
    // The punch button also picks up and swings weapons.
    ForwardAttack(_punchDamage, _punches, _punchInd, _kicks, _kickInd, _jumpPunches, _groundPunches, true);
}

void CharacterControl::KickCombo() {
    ForwardAttack(_kickDamage, _kicks, _kickInd, _punches, _punchInd, _jumpKicks, _groundKicks);
}

void CharacterControl::BackPunchCombo() {
    if (!BeginAttack(_punchDamage, _groundPunches, _punches, _punchInd)) return;
    if (_punchBacks) PrepeareAttack(*_punchBacks);
}

void CharacterControl::BackKickCombo() {
    if (!BeginAttack(_kickDamage, _groundKicks, _kicks, _kickInd)) return;
    if (_kickBacks) PrepeareAttack(*_kickBacks);
}

// A set without combo style plays a random attack. A combo set plays the one at _comboInd and
// gives the player one second to go on: every strike restarts that timer, and when it runs out the
// count returns to 0.
void CharacterControl::PrepeareAttack(const AttackSet& set) {
    if (set._attacks.empty()) return;
    if (!set._comboStyle) {
        StartRoutine(MakeAttack(set._attacks[RandomIndex(random(), set._attacks)]));
        return;
    }
    // An index outside this set starts nothing and leaves the running timer alone.
    if (_comboInd < 0 || _comboInd >= static_cast<int>(set._attacks.size())) return;
    StartRoutine(MakeAttack(set._attacks[_comboInd]));
    CancelInvoke("CancelCombo");
    Invoke("CancelCombo", 1.0f, [this] { CancelCombo(); });
}

// The attack is taken by value because the routine outlives this call, and its own copy stays
// valid across the waits.
pulp::Routine CharacterControl::MakeAttack(AttackO attack) {
    ++_movesBegun;
    // The list lets one attack strike a collider once, however often Check4Hit runs.
    _hitBefore.clear();
    _usedWeapon = nullptr;
    _state = AnimStates::ATTACK;
    // Held until the clip's AttackLock event, or until OnFrame sees a state other than ATTACK,
    // PICK or LIFT.
    _attackLock = true;
    _currentAttackObject = attack;
    SetAnimationState("Attack", attack.Attack);
    // Other attacks end here; their clips call Check4Hit through an event at the moment of the
    // blow.
    if (attack._attackType != AttackType::JumpAttack) co_return;
    // An air attack strikes on every frame until it lands or is interrupted.
    SetAnimBool("JumpAttacking", true);
    _state = AnimStates::JUMPATTACK;
    co_await pulp::Wait{0.1f};
    while (_state == AnimStates::JUMPATTACK) {
        Check4Hit();
        co_await pulp::NextFrame{};
    }
}

void CharacterControl::CancelCombo() { _comboInd = 0; }

// The box starts at the fighter and reaches collSize.x forward. With x = 2 and direction 1 the
// centre is 1 ahead and the half length 1, covering 0 to 2 along z; direction -1 mirrors it.
// collSize.y is already a half height, around a centre 1 above the origin.
std::vector<pulp::Collider*> CharacterControl::DrawHitBox(const Vec2& collSize) const {
    const float dir = static_cast<float>(_direction);
    const Vec3 center = object().position() + Vec3(0.0f, 1.0f, collSize.x * dir * 0.5f);
    const Vec3 halfExtents(_hitZdistance, collSize.y, collSize.x * 0.5f);
    return scene().System<pulp::PhysicsWorld>().OverlapBox(center, halfExtents, HitLayerMask);
}

// True when a fighter lying in KNOCKDOWN is within one unit ahead, which turns ForwardAttack to
// the ground sets.
bool CharacterControl::GroundFight() const {
    for (pulp::Collider* c : DrawHitBox(Vec2(1.0f, 1.7f))) {
        if (c->object().layer() == DestroyableObjectLayer) continue;
        const CharacterControl* other = c->object().GetComponentInParent<CharacterControl>();
        if (other && other->_state == AnimStates::KNOCKDOWN) return true;
    }
    return false;
}

void CharacterControl::Check4Hit() {
    const std::vector<pulp::Collider*> found = DrawHitBox(_currentAttackObject.CollSize);
    bool counted = false;
    for (pulp::Collider* c : found) {
        if (std::find(_hitBefore.begin(), _hitBefore.end(), c) != _hitBefore.end()) continue;
        // Noted before the tests below, so a victim that cannot react now is not tried again by
        // the same attack.
        _hitBefore.push_back(c);
        if (c->object().layer() == DestroyableObjectLayer) {
            // A carried object is out of reach of blows.
            BreakableObj* obj = c->object().GetComponentInParent<BreakableObj>();
            if (obj && !obj->_lifted) obj->Breake(_direction);
            continue;
        }
        CharacterControl* victim = c->object().GetComponentInParent<CharacterControl>();
        if (!victim || !victim->CanReact(_currentAttackObject)) continue;
        // Runs before the reaction, so that a guard raised here is already in the victim's state.
        if (IsPlayer() && victim->_enemyControl) victim->_enemyControl->Defence();
        victim->_attackDirection = _direction;
        // Read now because MakeReaction may change it; blows on a falling or lying victim do not
        // advance the combo.
        const AnimStates before = victim->_state;
        const float damage = _powerUpSpeedMultiplyer > 1.0f ? _currentDamage * 2.0f : _currentDamage;
        victim->MakeReaction(_currentAttackObject, damage, _usedWeapon, _usedWeapon != nullptr, true);
        counted = counted || (before != AnimStates::KNOCKINGDOWN && before != AnimStates::KNOCKDOWN);
    }
    if (_test) {
        ++_comboInd;
        return;
    }
    // Only an empty box breaks the combo. Scenery or an unhurt fighter in it leaves the count as
    // it was.
    if (found.empty()) {
        _comboInd = 0;
        return;
    }
    if (IsPlayer()) _standingGrabCount = 0;
    if (_gamePlayManager && _gamePlayManager->_camShake)
        _gamePlayManager->_camShake->StartRoutine(_gamePlayManager->_camShake->DoShake(0.1f));
    if (!counted) return;
    ++_comboInd;
    // A weapon wears only on blows that met someone standing.
    if (_usedWeapon) {
        _usedWeapon->_useCount -= 1;
        // A weapon with one use left breaks on this blow. A count that starts at 0 drops to -1 and
        // never meets the test.
        if (_usedWeapon->_useCount == 0 && _usedWeapon->_broken) {
            _usedWeapon->BrokeWeapon();
            PlaySFX(_usedWeapon->_breakSound);
        }
    }
}

// Raising the guard is refused in the states below or while lifting. Lowering it is accepted in
// any state but clears only the animator's flag; _state stays DEFENCE until something else, such
// as ToIDLE, changes it.
void CharacterControl::Defence(bool tf) {
    using S = AnimStates;
    if (tf) {
        if (_lifting) return;
        switch (_state) {
            case S::JUMP:
            case S::AIR:
            case S::HIT:
            case S::KNOCKINGDOWN:
            case S::KNOCKDOWN:
            case S::STANDINGUP:
            case S::ATTACK:
            case S::JUMPATTACK:
            case S::PICK:
            case S::DEATH:
            case S::LIFT: return;
            default: break;
        }
    }
    SetAnimBool("Defence", tf);
    if (tf) _state = S::DEFENCE;
}
