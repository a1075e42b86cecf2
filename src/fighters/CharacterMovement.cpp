// Walking, turning, jumping and the pushes of struck fighters.
#include <algorithm>

#include "fighters/AnimationEvents.h"
#include "fighters/CharacterControl.h"
#include "level/Config.h"
#include "platform/animation/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/physics/Rigidbody.h"
#include "presentation/SoundNames.h"

using pulp::Vec3;

void CharacterControl::Movement(const Vec3& axis) {
    if (CantMove()) return;
    const float step = _speed * _powerUpSpeedMultiplyer * time().deltaTime;
    // The root never turns, so its axes are the world's: stick up walks to -x.
    object().Translate(Vec3(-axis.x * step, 0.0f, axis.z * step));
}

void CharacterControl::WalkAnimation(float value) {
    if (CantMove() || !_animator) return;
    _animator->SetFloat("Speed", value, 0.05f, time().deltaTime);
}

void CharacterControl::LookatDirection() {
    if (CantRotate()) return;
    const float target = _direction == 1 ? 0.0f : 180.0f;
    const float t = std::clamp(_rotSpeed * time().deltaTime, 0.0f, 1.0f);
    // Eased as a plain number, so every turn passes through 90 (facing +x).
    _rot += (target - _rot) * t;
    if (!_animatorTransform) return;
    // Settled, and nobody else turned the model: turning it again would
    // re-touch every bone for nothing.
    if (_rot == _turnedTo && _animatorTransform->rotation() == _turnedModel) return;
    _animatorTransform->SetEulerAngles(Vec3(0.0f, _rot, 0.0f));
    _turnedTo = _rot;
    _turnedModel = _animatorTransform->rotation();
}

void CharacterControl::ChangeDirection() {
    _direction = -_attackDirection;
    _rot = _attackDirection == -1 ? 0.0f : 180.0f;
    if (_animatorTransform) _animatorTransform->SetEulerAngles(Vec3(0.0f, _rot, 0.0f));
}

void CharacterControl::Jump() {
    // The jump button throws a carried object instead, once it is up and
    // not already on its way: mashing jump must not restart the throw.
    if (_lifting) {
        if (!CantAttack()) LiftThrow();
        return;
    }
    if (CantJump()) return;
    ++_movesBegun;
    SetAnimBool("Jump", true);
}

void CharacterControl::Jumping() {
    if (_lifting || CantJump()) return;
    SetAnimBool("Col2Ground", false);
    SetAnimBool("JumpAttacking", false);
    CancelStandUpInvoke();
    if (_animationEvents) _animationEvents->ShowDustEffectJump();
    PlaySFX(_femalePrefix + Voices::Jump);
    SetAnimBool("Jump", false);
    _state = AnimStates::JUMP;
    if (_myRigidbody) {
        const float step = time().fixedDeltaTime;
        _myRigidbody->AddForce(Vec3(0.0f, _jumpForce * step * Config::FORCE_MULTIPLYER, 0.0f));
    }
}

void CharacterControl::AddForce(const pulp::Vec2& force) {
    if (!_myRigidbody) return;
    const float step = time().fixedDeltaTime;
    _myRigidbody->SetVelocity(Vec3(0.0f));
    _myRigidbody->AddForce(Vec3(0.0f, force.y * step * Config::FORCE_MULTIPLYER,
                                force.x * static_cast<float>(_attackDirection) * step * Config::FORCE_MULTIPLYER));
}
