// The receiving side of every blow: dodge, guard, hit or knock-down; health and death.
#include "camera_effects/CamShake.h"
#include "camera_effects/Flicker.h"
#include "control/EnemyControl.h"
#include "control/PlayerControl.h"
#include "fighters/AnimationEvents.h"
#include "fighters/CharacterControl.h"
#include "level/GamePlayManager.h"
#include "platform/animation/Animator.h"
#include "platform/core/Object.h"
#include "presentation/HUDScript.h"
#include "presentation/PowerUpScript.h"
#include "world/Weapons.h"
#include "presentation/SoundNames.h"

using S = AnimStates;

namespace {
// The result points into the list, so it must not outlive it. An empty list gives nullptr, and
// callers then play no clip. Range's upper bound has to be exclusive for the index to stay inside
// the list.
const AnimationO* Pick(pulp::Random& random, const std::vector<AnimationO>& list) {
    if (list.empty()) return nullptr;
    return &list[random.Range(0, static_cast<int>(list.size()))];
}
}  // namespace

// MakeReaction does not ask this itself, so whoever delivers the blow has to. A fighter lying in
// KNOCKDOWN can be reached by a GroundAttack only.
bool CharacterControl::CanReact(const AttackO& attack) const {
    if (_state == S::KNOCKDOWN && attack._attackType != AttackType::GroundAttack) return false;
    if (_playerControl && _playerControl->_inactive) return false;
    switch (_state) {
        case S::KNOCKINGDOWN:
        case S::PICK:
        case S::GRAB:
        case S::GRABBED:
        case S::DEATH:
        case S::LIFT: return false;
        default: return true;
    }
}

void CharacterControl::SlowMotion(float duration) const {
    if (_gamePlayManager && _gamePlayManager->_camSlowMotionDelay)
        _gamePlayManager->_camSlowMotionDelay->StartSlowMotionDelay(duration);
}

void CharacterControl::InfoText(const std::string& text) const {
    if (_gamePlayManager && _gamePlayManager->_hUDScript) _gamePlayManager->_hUDScript->InfoTextEffect(text, _direction);
}

void CharacterControl::PowerUpBar(float value) const {
    if (_gamePlayManager && _gamePlayManager->_powerUpScript) _gamePlayManager->_powerUpScript->SetPowerUpBarValue(value);
}

// Costs no health. The health display is still refreshed, which for an enemy also passes its name
// and object to the HUD.
void CharacterControl::BlockedBlow(const AttackO& attack) {
    PlaySFX(Sounds::DefendHit);
    ShowDefendEffect(attack._hitPosition);
    AddForce(pulp::Vec2(random().Range(1.5f, 2.0f), 0.0f));
    SetUIHealth();
}

void CharacterControl::Dodge(const AttackO& attack) {
    // The list follows the side the blow lands on. If it is empty, the sound, push and attack lock
    // still happen, only without a clip.
    const auto& list =
        attack._attackDirection == AttackDirection::Right ? _reactions->_rightFaceEskiv : _reactions->_leftFaceEskiv;
    PlaySFX(_femalePrefix + Voices::Jump);
    AddForce(pulp::Vec2(random().Range(2.0f, 2.5f), 0.0f));
    _attackLock = true;
    // Dodge clips play in the "Attack" state, unlike the "Reaction" state used for hits.
    if (const AnimationO* clip = Pick(random(), list)) SetAnimationState("Attack", *clip);
    if (_enemyControl) _enemyControl->AttackAfterEskiv();
}

// Settles one blow in order: interrupt what the fighter was doing, try guard or dodge, scale and
// apply damage, check for death, then choose a knock-down or a reaction clip. A blocked or dodged
// blow returns before any damage or power-bar change, so code meant for landed blows belongs after
// step 7.
void CharacterControl::MakeReaction(const AttackO& attack, float damage, Weapons* weapon, bool cantEskiv,
                                    bool slowMotionEffect) {
    // 1-4.
    if (_playerControl && _playerControl->_inactive) return;
    if (_lifting) LiftDrop();
    if (_enemyControl) {
        _enemyControl->_dontMove = true;
        _enemyControl->CancelJumpingAttackInvoke();
    }
    ResetTriggers();
    SetAnimFloat("Speed", 0.0f);

    // 5.
    AttackType type = attack._attackType;
    // Working copies: a broken guard rewrites type, heavy and down for this blow, while the attack
    // record is const and must stay as it is.
    bool heavy = attack._poweredAttack;
    bool down = attack._knockDown;
    float lift = 1.0f;
    // The member _attackDirection is compared with the facing; attack._attackDirection is a
    // different value that selects left or right clips. A blow from behind can be neither blocked
    // nor dodged.
    const bool fromBehind = _attackDirection == _direction;

    if (_state == S::DEFENCE) {
        // 6. Guarding.
        if (fromBehind) {
            // The guard opens and the blow goes on to full damage. The dodge roll is in the other
            // branch, so it is not tried.
            Defence(false);
            _state = S::HIT;
        } else if (_playerControl) {
            // No chance roll here, unlike the unguarded case below. With cantEskiv set, the blow
            // is blocked instead.
            if ((type == AttackType::FaceAttack || type == AttackType::JumpAttack) && !cantEskiv) {
                // The guard always turns such a blow into a dodge.
                Defence(false);
                _state = S::HIT;
                Dodge(attack);
                return;
            }
            // A weapon opens the player's guard, yet this blow is still blocked and costs no
            // health.
            if (weapon) {
                Defence(false);
                _state = S::HIT;
            }
            BlockedBlow(attack);
            return;
        } else {
            if (!heavy && !down) {
                BlockedBlow(attack);
                return;
            }
            // The guard breaks.
            Defence(false);
            _state = S::HIT;
            // A broken guard softens the blow by one step. A powered blow of 10 without knock-down
            // does 5 and gets a weak reaction; a knock-down blow of 10 does 5 and gets a heavy
            // reaction, but the fighter stays up.
            damage *= 0.5f;
            heavy = attack._knockDown;
            down = false;
            // JumpAttack would always take the heavy face clips below; as a FaceAttack the
            // softened strength decides.
            if (type == AttackType::JumpAttack) type = AttackType::FaceAttack;
        }
    } else {
        // 7.1 Dodge.
        if (type == AttackType::FaceAttack || type == AttackType::JumpAttack) {
            const int chance = _playerControl ? _playerControl->_eskivFreq : _enemyControl ? _enemyControl->_eskivFreq : 0;
            if (!cantEskiv && !fromBehind) {
                // r runs from 0 to 99, so a chance of 30 succeeds for 0 to 29, a chance of 0 never
                // does, and 100 leaves only CantEskiv() to prevent the dodge.
                const int r = random().Range(0, 100);
                if (r < chance && !CantEskiv()) {
                    Dodge(attack);
                    return;
                }
            }
        }
        // 7.2 Airborne: always knocked down, with half the lift.
        if (_state == S::JUMP || _state == S::AIR || _state == S::JUMPATTACK) {
            down = true;
            lift = 0.5f;
        }
    }

    // 8. Damage and feedback.
    if (weapon) PlaySFX(weapon->_hitSound);
    ShowHitEffect(attack._hitPosition);
    // A powered-up fighter takes half: 20 becomes 10.
    if (_powerUpSpeedMultiplyer > 1.0f) damage *= 0.5f;
    if (_playerControl) {
        _standingGrabCount = 0;
        // Depends on heavy alone, so a knock-down blow that is not powered gives the shorter
        // value.
        _playerControl->MakeInaktive(heavy ? 1.5f : 0.75f);
        PowerUpBar(-_powerUpHitValue);
    } else {
        const PlayerControl* player = _gamePlayManager ? _gamePlayManager->_playerControl : nullptr;
        // Blows landed on others fill the bar only while the player is not already powered up.
        if (!player || !player->_poweredUp) PowerUpBar(_powerUpAttackValue);
    }
    // Reported after scaling but before SetHealth clamps, so the figure can exceed the health that
    // was left.
    if (_gamePlayManager) {
        if (_playerControl)
            _gamePlayManager->NotePlayerHurt(damage);
        else
            _gamePlayManager->NoteBlowLanded();
    }
    SetHealth(-damage);
    // Not a plain query: at zero health it carries out the whole death. Going on from here would
    // overwrite the DEATH state.
    if (IsDeath()) return;

    // 9-10.
    bool strong = false;
    if (heavy || down) {
        // Heavy and knock-down blows both turn the fighter and make him lose his weapons; an
        // ordinary hit does neither.
        ChangeDirection();
        DropWeapon();
        PlaySFX(Sounds::HeavyHit);
        if (down) {
            _state = S::KNOCKINGDOWN;
            if (_enemyControl) {
                InfoText("Knockdown!!");
                PlaySFX(_femalePrefix + Voices::EnemyKO);
                if (slowMotionEffect) SlowMotion(0.2f);
            } else {
                PlaySFX(_femalePrefix + Voices::PlayerKO);
            }
            // IsDeath reads this flag to choose the ground death clips, so a blow that kills
            // outright must not have set it before that check.
            SetAnimBool("KnockingDown", true);
            SetAnimBool("StandUp", false);
            SetAnimTrigger("KnockDown");
            _knockDownForce = random().Range(2.5f, 3.25f);
            // With lift at 0.5 for an airborne fighter the upward part is 1.0 to 1.5 instead of
            // 2.0 to 3.0.
            AddForce(pulp::Vec2(_knockDownForce, lift * random().Range(2.0f, 3.0f)));
            return;
        }
        PlaySFX(_femalePrefix + Voices::Hurt);
        AddForce(pulp::Vec2(random().Range(0.5f, 1.5f), 0.0f));
        if (_enemyControl) InfoText("Powered!");
        strong = true;
    } else {
        PlaySFX(_femalePrefix + Voices::Hurt);
        PlaySFX(Sounds::NormalHit);
    }

    // 11-12. The reaction clip.
    const bool lying = _state == S::KNOCKDOWN;
    // A lying fighter keeps KNOCKDOWN, so CanReact goes on limiting what can reach him.
    if (!lying) _state = S::HIT;
    const AnimationO* clip = nullptr;
    // Clips carried by the attack win over the fighter's own reaction set.
    if (!attack._customReactions.empty()) {
        clip = Pick(random(), attack._customReactions);
    } else if (_reactions) {
        const ReactionSet& r = *_reactions;
        const bool right = attack._attackDirection == AttackDirection::Right;
        switch (type) {
            case AttackType::FaceAttack:
                clip = Pick(random(), strong ? (right ? r._rightFaceHeavy : r._leftFaceHeavy)
                                             : (right ? r._rightFaceWeak : r._leftFaceWeak));
                break;
            case AttackType::BoddyAttack:
                clip = Pick(random(), strong ? (right ? r._rightBodyHeavy : r._leftBodyHeavy)
                                             : (right ? r._rightBodyWeak : r._leftBodyWeak));
                break;
            case AttackType::LegAttack:
                clip = Pick(random(), strong ? (right ? r._rightLegHeavy : r._leftLegHeavy)
                                             : (right ? r._rightLegWeak : r._leftLegWeak));
                break;
            // Uses the heavy lists even when the blow was neither powered nor a knock-down.
            case AttackType::JumpAttack: clip = Pick(random(), right ? r._rightFaceHeavy : r._leftFaceHeavy); break;
            case AttackType::GroundAttack:
                if (lying) {
                    // The pending rise is cancelled before a new one is set, so each such hit
                    // restarts the wait instead of leaving two queued.
                    CancelStandUpInvoke();
                    StandUpInvoke(0.2f);
                    clip = Pick(random(), r._ground);
                } else {
                    // Here the target is not lying down, so a heavy body clip stands in, with an
                    // even choice of side.
                    clip = Pick(random(), random().Range(0, 2) == 0 ? r._leftBodyHeavy : r._rightBodyHeavy);
                }
                break;
        }
    }
    if (clip) SetAnimationState("Reaction", *clip);
}

// Adds a signed change and keeps the result between 0 and the maximum: 5 with -8 gives 0. The
// clamp yields exactly 0.0f, which IsDeath relies on.
void CharacterControl::SetHealth(float value) {
    float health = _currentHealth + value;
    if (health <= 0.0f) health = 0.0f;
    _currentHealth = std::min(health, _maximumHealth);
    if (_enemyControl && _gamePlayManager && _gamePlayManager->_hUDScript)
        _gamePlayManager->_hUDScript->HitTextEffect(_direction);
    SetUIHealth();
}

// A fighter with neither a player nor an enemy control updates nothing.
void CharacterControl::SetUIHealth() {
    HUDScript* hud = _gamePlayManager ? _gamePlayManager->_hUDScript : nullptr;
    if (!hud) return;
    if (_playerControl)
        hud->ChangePlayerHealth(_maximumHealth, _currentHealth);
    else if (_enemyControl)
        hud->ChangeEnemyStatus(_maximumHealth, _currentHealth, _enemyControl->_name, &object());
}

// Returns false with no effect while health remains; at zero it performs the death and returns
// true. It keeps no record of having run, so a second call at zero health would repeat the sounds
// and notifications.
bool CharacterControl::IsDeath() {
    if (_currentHealth != 0.0f) return false;
    StopAllRoutines();
    CancelInvoke();
    DropWeapon();
    const std::vector<AnimationO>* list = nullptr;
    if (_reactions) {
        // Both this state and the "KnockingDown" flag are overwritten at the end of the method, so
        // the list has to be chosen first.
        if (_state == S::STANDINGUP)
            list = &_reactions->_diesStandingUp;
        else if (_animator && _animator->GetBool("KnockingDown"))
            list = &_reactions->_diesGround;
        else
            list = &_reactions->_diesStand;
    }
    if (list)
        if (const AnimationO* clip = Pick(random(), *list)) SetAnimationState("Die", *clip);
    SetAnimBool("Death", true);
    PlaySFX(Sounds::HeavyHit);
    if (_playerControl) {
        _playerControl->_inactive = true;
        PlaySFX(_femalePrefix + Voices::PlayerDeath);
        SlowMotion(0.5f);
        if (_gamePlayManager) _gamePlayManager->PlayerDie();
    } else if (_enemyControl) {
        InfoText("Defeated");
        PlaySFX(_enemyControl->_boss ? std::string(Sounds::BossDeath) : _femalePrefix + Voices::EnemyDeath);
        if (_flicker) _flicker->StartRoutine(_flicker->FlickerCoroutine(1.5f));
        SlowMotion(0.1f);
        if (_gamePlayManager) _gamePlayManager->EnemyDie(_enemyControl);
    }
    // From here CanReact refuses further blows, and StillPointsAt no longer counts the weapon this
    // enemy was walking to.
    _state = S::DEATH;
    SetAnimBool("KnockingDown", false);
    CancelStandUpInvoke();
    SetAnimBool("StandUp", false);
    return true;
}

void CharacterControl::ShowHitEffect(float position) {
    if (_animationEvents) _animationEvents->ShowHitEffect(position);
    if (_customHitEffect) {
        // The blow's height is added to the fighter's position. Switching off and on again
        // activates the effect afresh even if the last hit left it active.
        _customHitEffect->SetPosition(object().position() + pulp::Vec3(0.0f, position, 0.0f));
        _customHitEffect->SetActive(false);
        _customHitEffect->SetActive(true);
    }
}

void CharacterControl::ShowDefendEffect(float position) {
    if (_animationEvents) _animationEvents->ShowDefendEffect(position);
}
