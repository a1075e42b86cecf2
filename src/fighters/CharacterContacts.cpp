// Landing, leaving the ground, and the knock-down and stand-up cycle.
#include "camera_effects/CamShake.h"
#include "control/EnemyControl.h"
#include "control/PlayerControl.h"
#include "fighters/AnimationEvents.h"
#include "fighters/CharacterControl.h"
#include "level/GamePlayManager.h"
#include "platform/physics/Collider.h"
#include "platform/core/Object.h"
#include "world/BreakableObj.h"
#include "presentation/SoundNames.h"

namespace {
bool OnLayer(const pulp::Contact& contact, int layer) {
    return contact.other && contact.other->object().layer() == layer;
}
}  // namespace

// What a touch means depends on the state at that moment. The ground ends a jump or a fall, while
// breakable scenery is smashed by a body in flight or attacked by an idle enemy.
void CharacterControl::OnContactBegin(const pulp::Contact& contact) {
    if (_dontRun || _state == AnimStates::DEATH) return;
    if (OnLayer(contact, EnvironmentLayer)) {
        switch (_state) {
            case AnimStates::JUMP:
            case AnimStates::AIR:
            case AnimStates::ATTACK:
            case AnimStates::JUMPATTACK:
                // Only the animator is told of the landing; _state is left as it is.
                ShowDustEffectLand();
                PlaySFX(_femalePrefix + Voices::Land);
                SetAnimBool("Col2Ground", true);
                SetAnimBool("JumpAttacking", false);
                return;
            case AnimStates::KNOCKINGDOWN:
                // The falling body lands and slides on in the push direction.
                AddForce(pulp::Vec2(_knockDownForce * 1.3f, 0.0f));
                KnockDown();
                return;
            default: break;
        }
    }
    if (!OnLayer(contact, DestroyableObjectLayer)) return;
    BreakableObj* obj = contact.other->object().GetComponentInParent<BreakableObj>();
    if (!obj) return;
    switch (_state) {
        case AnimStates::JUMP:
        case AnimStates::AIR: obj->Breake(_direction); return;
        case AnimStates::KNOCKINGDOWN:
            // A knocked-down fighter flies backwards into it.
            obj->Breake(-_direction);
            return;
        case AnimStates::IDLE:
            // An enemy strikes scenery in its way, or one that can lift may pick it up.
            if (!_enemyControl) return;
            // Range(0, 2) yields 0 or 1, so an enemy able to lift does so about half the time and
            // punches otherwise.
            if (_enemyControl->_canLift && random().Range(0, 2) == 0)
                GrabCombo();
            else
                PunchCombo();
            return;
        default: return;
    }
}

void CharacterControl::OnContactEnd(const pulp::Contact& contact) {
    if (_dontRun || _state == AnimStates::DEATH || !OnLayer(contact, EnvironmentLayer)) return;
    if (_state == AnimStates::KNOCKINGDOWN || _state == AnimStates::JUMP) {
        // In these two states losing touch means real flight. An idle fighter may lose contact for
        // a moment on uneven ground, so that case also asks for a distance above 1.
        SetAnimBool("Col2Ground", false);
    } else if (_state == AnimStates::IDLE && DistanceToGround() > 1.0f) {
        // Walked off a ledge.
        _state = AnimStates::AIR;
        SetAnimBool("Col2Ground", false);
    }
}

void CharacterControl::ShowDustEffectLand() {
    if (_animationEvents) _animationEvents->ShowDustEffectLand();
}

void CharacterControl::ShowDustEffectJump() {
    if (_animationEvents) _animationEvents->ShowDustEffectJump();
}

void CharacterControl::KnockDown() {
    // A body may touch several ground colliders as it slides; without this check each would
    // restart the stand-up timer and repeat the sound and the shake.
    if (_state == AnimStates::KNOCKDOWN) return;
    _state = AnimStates::KNOCKDOWN;
    // A fighter on the floor is out of any hold.
    _iamGrabbed = false;
    ShowDustEffectLand();
    PlaySFX(Sounds::Drop);
    PlaySFX(_femalePrefix + Voices::Land);
    StandUpInvoke(_standUpTime);
    SetAnimBool("Col2Ground", true);
    SetAnimBool("JumpAttacking", false);
    if (_gamePlayManager && _gamePlayManager->_camShake)
        _gamePlayManager->_camShake->StartRoutine(_gamePlayManager->_camShake->DoShake(0.3f));
}

void CharacterControl::StandUpInvoke(float delay) {
    // Dropping the pending call first leaves one StandUp waiting, so the latest delay counts.
    CancelInvoke("StandUp");
    Invoke("StandUp", delay, [this] { StandUp(); });
}

void CharacterControl::CancelStandUpInvoke() { CancelInvoke("StandUp"); }

// The timer may fire after the state has changed. A fighter in the air, falling again or dead must
// not be pulled into standing up, so those states ignore it.
void CharacterControl::StandUp() {
    switch (_state) {
        case AnimStates::JUMP:
        case AnimStates::AIR:
        case AnimStates::KNOCKINGDOWN:
        case AnimStates::JUMPATTACK:
        case AnimStates::DEATH: return;
        default: break;
    }
    // The player cannot be hit for half a second from the start of rising, which keeps enemies
    // from striking him down again at once.
    if (_playerControl) _playerControl->MakeInaktive(0.5f);
    _state = AnimStates::STANDINGUP;
    SetAnimBool("StandUp", true);
}
