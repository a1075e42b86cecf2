// Grabbing: seizing a fighter in front (standing or lying), the paired
// strikes of the hold, the window in which the grabber must strike again,
// and the escape when it does not.
#include <cmath>

#include "camera_effects/CamFollow.h"
#include "camera_effects/CamShake.h"
#include "control/EnemyControl.h"
#include "control/PlayerControl.h"
#include "fighters/CharacterControl.h"
#include "level/GamePlayManager.h"
#include "level/LevelDesign.h"
#include "platform/animation/AnimatorOverrideController.h"
#include "platform/core/Object.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "presentation/SoundNames.h"
#include "world/BreakableObj.h"

using S = AnimStates;
using pulp::Vec3;

namespace {

// A missing manager or level script counts as an ordinary scene, so callers must still test the
// manager before using it.
bool SpecialBossScene(const GamePlayManager* m) {
    return m && m->_levelDesignScript && m->_levelDesignScript->_specialBossScene;
}
}  // namespace

// One press has three meanings, tested in this order: the next strike of a running hold, the throw
// of a carried object, or a new grab. The hold comes before CantGrab, so that guard cannot refuse
// a follow-up strike.
void CharacterControl::GrabCombo() {
    if (_grabbed) {
        GrabAttack();
        return;
    }
    if (CantGrab()) return;
    if (_lifting)
        LiftThrow();
    else
        Grab();
}

void CharacterControl::GrabAttack() {
    SetAnimFloat("Speed", 0.0f);
    GrabbingAttack();
}

void CharacterControl::Grab() {
    // Fighters take precedence over scenery: LiftObject is asked only when GrabFight finds nobody.
    if (CharacterControl* victim = GrabFight()) {
        SetAnimFloat("Speed", 0.0f);
        if (IsPlayer() && victim->_iamGrabbed && !_attackLock)
            GrabEmpty();
        else
            Grabbing(victim);
        return;
    }
    if (BreakableObj* obj = LiftObject()) {
        SetAnimFloat("Speed", 0.0f);
        Lift(obj);
        return;
    }
    // Only the player swings at nothing; an enemy that finds no target does nothing at all.
    if (IsPlayer() && !_attackLock) GrabEmpty();
}

CharacterControl* CharacterControl::GrabFight() const {
    // The box lies one unit up and one unit ahead along z. The root never turns, so _direction
    // gives the side: a fighter at z = 5 facing -1 searches around z = 4.
    const Vec3 center = object().position() + Vec3(0.0f, 1.0f, static_cast<float>(_direction));
    for (pulp::Collider* c :
         scene().System<pulp::PhysicsWorld>().OverlapBox(center, Vec3(0.1f, 1.7f, 0.3f), HitLayerMask)) {
        if (c->object().layer() == DestroyableObjectLayer) continue;
        CharacterControl* other = c->object().GetComponentInParent<CharacterControl>();
        // The mask may also return the fighter's own colliders, which must not count as a victim.
        if (!other || other == this) continue;
        // Not one high in the air or down a step.
        if (std::fabs(other->object().position().y - object().position().y) < 0.5f) return other;
    }
    return nullptr;
}

void CharacterControl::GrabEmpty() {
    // From any state but IDLE this does nothing, so Grabbing can fall back on it without cutting
    // off another action.
    if (_state != S::IDLE) return;
    _attackLock = true;
    SetAnimationState("Attack", _grabEmpty);
}

void CharacterControl::CameraBack() const {
    CamFollow* cam = _gamePlayManager ? _gamePlayManager->_camFollow : nullptr;
    if (!cam) return;
    if (_gamePlayManager->_bossInTheScene)
        cam->BossEffect();
    else
        cam->Reset();
}

void CharacterControl::Grabbing(CharacterControl* enemyCharacterControl) {
    CharacterControl* victim = enemyCharacterControl;
    // 1.
    if (_grabbed || !victim) return;
    // These victims are refused before anything has changed. KNOCKDOWN is not among them: a
    // fighter lying still can be seized with the ground moves.
    if (IsOneOf(victim->_state, {S::JUMP, S::AIR, S::KNOCKINGDOWN, S::STANDINGUP, S::JUMPATTACK, S::GRABBED, S::DEATH}))
        return;
    const bool ground = victim->_state == S::KNOCKDOWN || victim->_state == S::STANDINGUP;
    const std::vector<GrabSetRef>& moves = ground ? _groundGrabs : _standingGrabs;
    // A fighter without moves of this kind catches nothing.
    if (moves.empty() || !moves.front()) {
        GrabEmpty();
        return;
    }
    // 2.
    if (victim->_lifting) victim->LiftDrop();
    // 3. The player's close-up, and the enemy's chance to see the grab coming.
    if (IsPlayer()) {
        if (!SpecialBossScene(_gamePlayManager) && _gamePlayManager && _gamePlayManager->_camFollow)
            _gamePlayManager->_camFollow->CloserEffect();
        // The count sits on the grabber and rises whoever the victim is, even if the grab then
        // fails in step 6 or 7. Counts 0 and 1 lead to AvoidGrab; from the third attempt on, the
        // enemy gets AvoidGrabbing instead.
        if (_standingGrabCount < 2) {
            ++_standingGrabCount;
            if (victim->_enemyControl) victim->_enemyControl->AvoidGrab();
        } else if (victim->_enemyControl) {
            victim->_enemyControl->AvoidGrabbing();
        }
    } else {
        _standingGrabCount = 0;
    }
    // 4.
    _grabbedDirection = _direction;
    // A stand-up still pending from a knock-down would otherwise raise the victim in the middle of
    // the hold.
    victim->CancelStandUpInvoke();
    victim->SetAnimBool("StandUp", false);
    // Must be set before step 7, since the delayed Escape finds the victim through this link.
    _enemyCharacterControl = victim;
    victim->_iamGrabbed = true;
    // 5.
    _groundGrab = ground;
    if (!ground) victim->SetAnimBool("KnockingDown", false);
    _currentGrab = moves[random().Range(0, static_cast<int>(moves.size()))];
    const GrabSet& move = *_currentGrab;
    // 6. A blow already on its way beats the grab.
    if (victim->_state == S::ATTACK) {
        GrabEmpty();
        CameraBack();
        return;
    }
    // 7. One swing into the guard; the escape pushes both apart.
    if (victim->_state == S::DEFENCE) {
        // No hold begins, as _grabbed stays false. A quarter of a second later Escape plays the
        // parting clips, and SetRelease leaves the guarding victim in HIT. Cancelling first keeps
        // an older timer from firing as well.
        CancelInvoke("Escape");
        Invoke("Escape", 0.25f, [this] { Escape(); });
        if (!move._grabbCombos.empty()) {
            const GrabAnimations& first = move._grabbCombos.front();
            PlayInSlot("Attack", first.Attack, first._animSpeed);
        }
        return;
    }
    // 8. The hold.
    _grabbed = true;
    _waitingGrabReaction = false;
    _state = S::GRAB;
    victim->_state = S::GRABBED;
    SetAnimBool("Grab", true);
    victim->SetAnimBool("Grab", true);
    // The move is shared, so its index may still stand where an earlier hold left it.
    _currentGrab->_comboInd = 0;
    if (_animatorTransform && victim->_animatorTransform) {
        const Vec3 to = victim->_animatorTransform->position() - _animatorTransform->position();
        // Two models on the same spot give no direction to turn to. Otherwise the grabber faces
        // the victim: an offset of (0, -1) in x and z gives 180 degrees.
        if (std::fabs(to.x) + std::fabs(to.z) > 1e-4f)
            _animatorTransform->SetEulerAngles(Vec3(0.0f, glm::degrees(pulp::Atan2(to.x, to.z)), 0.0f));
    }
    // ChangeDirection turns a fighter against _attackDirection: with the grabber facing 1, the
    // victim gets _direction -1 and a rotation of 180, so the two stand face to face.
    victim->_attackDirection = _direction;
    victim->ChangeDirection();
    victim->DropWeapon();
    victim->SetUIHealth();
    GrabbingAttack();
}

void CharacterControl::GrabbingAttack() {
    // The waiting flag stays up from the start of a strike until GrabReaction clears it, so
    // mashing the button can neither restart a strike nor skip one.
    if (_waitingGrabReaction || !_currentGrab || !_enemyCharacterControl) return;
    GrabSet& move = *_currentGrab;
    // The index is shared by everyone using this move, so another hold may have moved it on.
    if (move._comboInd < 0 || move._comboInd >= static_cast<int>(move._grabbCombos.size())) {
        SetRelease();
        return;
    }
    // Striking again in time stops the escape that GrabReaction scheduled.
    CancelInvoke("Escape");
    _waitingGrabReaction = true;
    ++_movesBegun;
    const GrabAnimations& step = move._grabbCombos[move._comboInd];
    // Both clips play unmirrored, so the pair meets as authored.
    CharacterControl& victim = *_enemyCharacterControl;
    // A step without idle clips keeps the held pose of the step before.
    if (step.AttackIdle && _animatorOverrideController) _animatorOverrideController->Set("GrabIdle", step.AttackIdle);
    if (step.ReactionIdle && victim._animatorOverrideController)
        victim._animatorOverrideController->Set("GrabIdle", step.ReactionIdle);
    PlayInSlot("Attack", step.Attack, step._animSpeed);
    victim.PlayInSlot("Reaction", step.Reaction, step._animSpeed);
}

// Applies the blow of the current step without advancing the index. GrabReaction does that, so it
// has to come after this call or the hit position and the finisher test would use the next step.
void CharacterControl::GrabHit() {
    CharacterControl* victim = _enemyCharacterControl;
    if (!victim || !_currentGrab || victim->_state == S::DEATH) return;
    const GrabSet& move = *_currentGrab;
    const int steps = static_cast<int>(move._grabbCombos.size());
    const int ind = move._comboInd;
    // 1.
    if (IsPlayer() && !_playerControl->_poweredUp) PowerUpBar(_powerUpAttackValue);
    // 2.
    victim->ShowHitEffect(ind >= 0 && ind < steps ? move._grabbCombos[ind]._hitPosition : 1.0f);
    PlaySFX(Sounds::HeavyHit);
    victim->SetHealth(-_grabDamage);
    if (_gamePlayManager && _gamePlayManager->_camShake)
        _gamePlayManager->_camShake->StartRoutine(_gamePlayManager->_camShake->DoShake(0.1f));
    // 3.
    if (victim->IsDeath()) {
        CancelInvoke("Escape");
        SetRelease();
        return;
    }
    // 4.
    if (ind == steps - 1) {
        if (victim->IsPlayer()) {
            PlaySFX(victim->_femalePrefix + Voices::PlayerKO);
        } else {
            PlaySFX(victim->_femalePrefix + Voices::EnemyKO);
            SlowMotion(0.2f);
        }
    } else {
        PlaySFX(victim->_femalePrefix + Voices::Hurt);
    }
}

void CharacterControl::GrabReaction() {
    // A step cut short by the end of the hold has nothing left to end.
    if (!_grabbed || !_currentGrab || !_enemyCharacterControl) return;
    if (_enemyCharacterControl->_state == S::DEATH) return;
    GrabSet& move = *_currentGrab;
    _waitingGrabReaction = false;
    // In a move of three steps, going from 0 to 1 opens a window of _releaseTime for the next
    // strike, while going from 2 to 3 ends the hold at once.
    ++move._comboInd;
    if (move._comboInd < static_cast<int>(move._grabbCombos.size()))
        Invoke("Escape", move._releaseTime, [this] { Escape(); });
    else
        SetRelease();
}

void CharacterControl::Escape() {
    ReleaseMe();
    ReleaseEnemy();
    SetRelease();
    PlaySFX(Sounds::Whoosh);
    PlaySFX(_femalePrefix + Voices::Jump);
}

void CharacterControl::ReleaseMe() {
    if (!_currentGrab) return;
    const GrabAnimations& escape = _currentGrab->_escape;
    PlayInSlot("Attack", escape.Attack, escape._animSpeed);
}

void CharacterControl::ReleaseEnemy() {
    if (!_currentGrab || !_enemyCharacterControl) return;
    CharacterControl& victim = *_enemyCharacterControl;
    const GrabAnimations& escape = _currentGrab->_escape;
    // Escape may also follow a grab into the guard, where the victim's guard flag can still be up.
    victim.SetAnimBool("Defence", false);
    victim.PlayInSlot("Reaction", escape.Reaction, escape._animSpeed);
}

// Leaves _currentGrab and _enemyCharacterControl in place, because GrabCheck still reads both
// after calling this.
void CharacterControl::SetRelease() {
    // 1.
    if (CharacterControl* victim = _enemyCharacterControl) {
        victim->SetAnimBool("Grab", false);
        if (victim->_state != S::DEATH) {
            if (_groundGrab) {
                victim->_state = S::KNOCKDOWN;
                // The index tells how far the hold got: 1 of 3 strikes means an early stand-up
                // after 0.75, all 3 the victim's full _standUpTime.
                const bool cutShort =
                    _currentGrab && _currentGrab->_comboInd < static_cast<int>(_currentGrab->_grabbCombos.size());
                victim->StandUpInvoke(cutShort ? 0.75f : victim->_standUpTime);
            } else {
                victim->_state = S::HIT;
            }
        }
    }
    // 2.
    SetAnimBool("Grab", false);
    _grabbed = false;
    _waitingGrabReaction = false;
    // 3.
    if (IsPlayer()) {
        _playerControl->MakeInaktive(0.5f);
        if (!SpecialBossScene(_gamePlayManager)) CameraBack();
    }
}

void CharacterControl::GrabCheck() {
    // 1.
    if (!_grabbed || _state == S::GRABBED) return;
    CharacterControl* victim = _enemyCharacterControl;
    if (!victim || victim->_state == S::DEATH || !_currentGrab) return;
    // 2. A finisher, or either of the pair knocked out of the hold.
    if (_state != S::GRAB || victim->_state != S::GRABBED) {
        CancelInvoke("Escape");
        // A grabber already jumping or attacking keeps that clip, and a victim being knocked down
        // keeps its fall; the escape clips would override them.
        if (_state != S::JUMP && _state != S::ATTACK) ReleaseMe();
        if (victim->_state != S::KNOCKINGDOWN) ReleaseEnemy();
        SetRelease();
    }
    // 3. The held body stays at arm's length on the side the hold began, also in the frame it ends.
    if (!_animatorTransform || !victim->_animatorTransform) return;
    const Vec3 mine = _animatorTransform->position();
    const Vec3 theirs = victim->_animatorTransform->position();
    // Only z is measured from the grabber; the victim keeps its own height. With the grabber at z
    // = 2, a distance of 0.8 and direction -1, the victim is held at z = 1.2.
    victim->_animatorTransform->SetPosition(
        Vec3(mine.x, theirs.y, mine.z + _currentGrab->_grapPosition * static_cast<float>(_grabbedDirection)));
}
