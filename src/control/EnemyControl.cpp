/*
 * Decides what an enemy does on each update and passes it to its CharacterControl. UpdateProc
 * tries Combat first and calls Movement only if no action was taken; Movement sets destinationPos,
 * which Combat measures against on the next update. Delayed actions run through named Invoke
 * timers, cancelled by name before being set again so that only the latest counts. AwakeProc must
 * run before the other methods, because they use the fighter it looks up without checking it.
 */
#include "control/EnemyControl.h"

#include <cmath>

#include "control/PlayerControl.h"
#include "fighters/CharacterControl.h"
#include "fighters/MoveList.h"
#include "level/GamePlayManager.h"
#include "platform/core/Object.h"
#include "platform/core/Random.h"
#include "world/Weapons.h"

PULP_REGISTER_COMPONENT(EnemyControl);

void EnemyControl::VisitFields(pulp::FieldVisitor& v) {
    v("_boss", _boss);
    v("_health", _health);
    v("_punchPower", _punchPower);
    v("_kickPower", _kickPower);
    v("_weaponTecnique", _weaponTecnique);
    v("_name", _name);
    v("_seeDistance", _seeDistance);
    v("_combatRate", _combatRate);
    v("_attackFreq", _attackFreq);
    v("_grabFreq", _grabFreq);
    v("_defenceFreq", _defenceFreq);
    v("_eskivFreq", _eskivFreq);
    v("_avoidGrabFreq", _avoidGrabFreq);
    v("_jumpAttackFreq", _jumpAttackFreq);
    v("_canPickWeapon", _canPickWeapon);
    v("_canLift", _canLift);
    v("_canAttackWhilePlayerInAir", _canAttackWhilePlayerInAir);
    v("_canPickBanana", _canPickBanana);
    v("destinationPos", destinationPos);
    v("_stopDistance", _stopDistance);
    v("_moveSpeed", _moveSpeed);
    v("_combatLock", _combatLock);
    v("_iSaw", _iSaw);
    v("_jumpingAtackInProgress", _jumpingAtackInProgress);
    v("_dontMove", _dontMove);
    v("_orangeCount", _orangeCount);
    v("_orangeCounts", _orangeCounts);
    v("_playerCharacterControl", _playerCharacterControl);
    v("_dummyMode", _dummyMode);
}

void EnemyControl::AwakeProc() {
    _characterControl = object().GetComponent<CharacterControl>();
    if (_characterControl) _characterControl->AwakeProc();
    // Comes after the lookup because Seed reads the fighter's speed and state; with no fighter it
    // falls back to a speed of 2.5.
    Seed();
}

void EnemyControl::SetValues() {
    CharacterControl& cc = *_characterControl;
    // Current and maximum health are both written, so calling this in mid-fight also heals the
    // enemy fully.
    cc._currentHealth = cc._maximumHealth = _health;
    const BlowDamage damage = BlowDamage::Of(_punchPower, _kickPower);
    cc._punchDamage = damage.punch;
    cc._kickDamage = damage.kick;
    cc._grabDamage = damage.grab;
    cc._weaponDamageMuliplyer = _weaponTecnique;
}

void EnemyControl::Seed() {
    // Random spacing and pace keep a group of enemies from standing on one spot and walking in
    // step. A fighter speed of 2.5 gives 2.2 to 2.8.
    _stopDistance = random().Range(0.75f, 1.5f);
    const float speed = _characterControl ? _characterControl->_speed : 2.5f;
    _moveSpeed = random().Range(speed - 0.3f, speed + 0.3f);
    _jumpingAtackInProgress = false;
    CombatLock();
}

void EnemyControl::CombatLock() {
    _combatLock = true;
    // An unlock still pending from an earlier lock would end this one too soon.
    CancelInvoke("CombatUnLock");
    // A fighter holding someone gets a much shorter pause, so its next blow lands while the hold
    // lasts.
    const bool holding = _characterControl && _characterControl->_state == AnimStates::GRAB;
    const float delay = holding ? random().Range(0.1f, 0.5f) : random().Range(_combatRate.x, _combatRate.y);
    Invoke("CombatUnLock", delay, [this] { CombatUnLock(); });
}

void EnemyControl::CombatUnLock() { _combatLock = false; }

void EnemyControl::CancelJumpingAttackInvoke() {
    CancelInvoke("JumpingAttack");
    CancelInvoke("Attack");
}

void EnemyControl::UpdateProc() {
    if (HoldsBack()) {
        StandGround();
        return;
    }
    CharacterControl& cc = *_characterControl;
    // A busy fighter does not walk. It only drifts forward during a jump attack or goes on
    // fighting from a grab. _dontMove stays set afterwards, and the check below then stops even an
    // idle fighter until the flag is cleared.
    if (cc._state != AnimStates::IDLE) {
        _dontMove = true;
        if (_jumpingAtackInProgress)
            cc.Movement(pulp::Vec3(0.0f, 0.0f, static_cast<float>(cc._direction)));
        else if (cc._state == AnimStates::GRAB)
            Combat();
        return;
    }
    if (_dontMove) return;
    // Sight is by distance alone and is remembered: once _iSaw is set, moving out of range does
    // not end the chase.
    if (!_iSaw && _playerCharacterControl &&
        glm::distance(_playerCharacterControl->object().position(), object().position()) < _seeDistance)
        _iSaw = true;
    if (!_iSaw) return;
    if (!Combat()) Movement();
}

namespace {
bool CoinFlip(pulp::Random& random) { return random.Range(0, 2) == 1; }
}  // namespace

bool EnemyControl::Combat() {
    CharacterControl& cc = *_characterControl;
    // Measured to the current goal, not to the player; the goal may be a weapon or a spot short of
    // the player.
    const float d = glm::distance(destinationPos, object().position());
    if (d > 0.5f && d <= 3.5f && !CantCombo()) {
        // A spent weapon or carried scenery is thrown at the player (the punch does it).
        if (cc._holdedWeaopons.size() == 1 && cc._holdedWeaopons.front()->_useCount <= 0) {
            cc.PunchCombo();
            return true;
        }
        if (d <= 2.0f && cc._lifting) {
            cc.PunchCombo();
            return true;
        }
        const int r = random().Range(0, 100);
        // The jump attack needs a goal within 1.5 and no weapon in mind, since the leap would
        // carry the enemy away from its errand.
        if (r <= _jumpAttackFreq && d <= 1.5f && !_gonnaPickWeapon) {
            _jumpingAtackInProgress = true;
            cc.Jump();
            CancelJumpingAttackInvoke();
            // The blow follows a quarter of a second after take-off, so it is struck in the air.
            Invoke("JumpingAttack", 0.25f, [this] { JumpingAttack(); });
            return true;
        }
    }
    // Out of reach of the goal, the enemy walks on instead. A grab is exempt because the opponent
    // is already in hand.
    if (d > 0.5f && cc._state != AnimStates::GRAB) return false;
    // Arriving at a chosen weapon, the punch picks it up. This comes before CantCombo, so neither
    // the attack chance nor the lock can hold it back.
    if (_gonnaPickWeapon) {
        cc.PunchCombo();
        _gonnaPickWeapon = nullptr;
        CombatLock();
        return true;
    }
    if (CantCombo()) return false;
    const int r = random().Range(0, 100);
    // With _grabFreq at 10, rolls 0 to 9 grab, and the rest are shared evenly between kick and
    // punch.
    if (r < _grabFreq) {
        cc.GrabCombo();
    } else if (CoinFlip(random())) {
        cc.KickCombo();
    } else {
        cc.PunchCombo();
    }
    CombatLock();
    return true;
}

// True means no attack now. The chance is rolled anew on each call, so two calls in one update can
// disagree; at an _attackFreq of 50, rolls of 50 and up refuse.
bool EnemyControl::CantCombo() {
    if (random().Range(0, 100) >= _attackFreq) return true;
    if (_combatLock) return true;
    if (!_playerCharacterControl) return true;
    const PlayerControl* player = _playerCharacterControl->_playerControl;
    if (player && player->_inactive) return true;
    // The enemy holds off while the player is being knocked down, striking, picking something up
    // or grabbing. Against a player in the air it depends on the template.
    switch (_playerCharacterControl->_state) {
        case AnimStates::KNOCKINGDOWN:
        case AnimStates::ATTACK:
        case AnimStates::JUMPATTACK:
        case AnimStates::PICK:
        case AnimStates::GRAB: return true;
        case AnimStates::JUMP:
        case AnimStates::AIR: return !_canAttackWhilePlayerInAir;
        default: return false;
    }
}

void EnemyControl::Movement() {
    CharacterControl& cc = *_characterControl;
    const pulp::Vec3 me = object().position();
    const pulp::Vec3 player = _playerCharacterControl->object().position();
    cc._direction = player.z <= me.z ? -1 : 1;
    if (!_gonnaPickWeapon || _gonnaPickWeapon->_picked) {
        // Stops short of the player on the enemy's own side: enemy at z 2, player at z 5 and a
        // stop distance of 1 give a goal at z 4.
        destinationPos = player - pulp::Vec3(0.0f, 0.0f, static_cast<float>(cc._direction) * _stopDistance);
        // Runs after the goal is set, so a weapon chosen here becomes the goal on the next update.
        WeaponChecker();
    } else if (glm::distance(player, me) < glm::distance(_gonnaPickWeapon->object().position(), me)) {
        // The player came between: forget the weapon, keep last frame's goal.
        _gonnaPickWeapon->_enemyWantsToPick = false;
        _gonnaPickWeapon = nullptr;
    } else {
        destinationPos = _gonnaPickWeapon->object().position();
    }
    // A banana overrides both the player and a weapon as the goal.
    if (_canPickBanana && cc._gamePlayManager && !cc._gamePlayManager->_bananaTransform.empty())
        destinationPos = cc._gamePlayManager->_bananaTransform.front()->position();
    const pulp::Vec3 toDestination = destinationPos - me;
    const float distance = glm::length(toDestination);
    // The small dead zone keeps the enemy from jittering around a goal it has reached.
    const bool moving = distance > 0.05f;
    cc.LookatDirection();
    if (moving) {
        const pulp::Vec3 step = (distance > 1e-5f ? toDestination / distance : pulp::Vec3(0.0f)) * _moveSpeed *
                                time().deltaTime;
        // The height is left to gravity: enemies walk on the ground.
        object().Translate(pulp::Vec3(step.x, 0.0f, step.z));
    }
    float speed = 0.0f;
    // Negative means walking backwards while facing the player. Enemy at z 4.5, player at z 5 and
    // a stop distance of 1 put the goal at z 4, behind the enemy, so the result is -1.
    if (moving) speed = toDestination.z * static_cast<float>(cc._direction) < -0.01f ? -1.0f : 1.0f;
    cc.SetAnimFloat("Speed", speed);
}

void EnemyControl::StandGround() {
    CharacterControl& cc = *_characterControl;
    const int toPlayer =
        !_playerCharacterControl || _playerCharacterControl->object().position().z <= object().position().z ? -1 : 1;
    if (cc._state == AnimStates::DEFENCE) {
        // A guard covers the front only, and a guarding fighter cannot turn:
        // it lowers the guard to face a player who went round it.
        if (toPlayer != cc._direction) cc.Defence(false);
        return;
    }
    // Turning is left to an idle fighter, so a blow or a fall plays out undisturbed.
    if (cc._state != AnimStates::IDLE) return;
    cc._direction = toPlayer;
    cc.LookatDirection();
    cc.SetAnimFloat("Speed", 0.0f);
    // Up once it has turned all the way: the guard would hold it half turned.
    const float facing = toPlayer == 1 ? 0.0f : 180.0f;
    if (_dummyMode == DummyMode::Guard && std::fabs(cc._rot - facing) < 1.0f) cc.Defence(true);
}

void EnemyControl::WeaponChecker() {
    if (!_canPickWeapon) return;
    _canPickableWeapons.clear();
    // The old claim is released before the search; otherwise the enemy's own mark would rule the
    // weapon out below.
    if (_gonnaPickWeapon) {
        _gonnaPickWeapon->_enemyWantsToPick = false;
        _gonnaPickWeapon = nullptr;
    }
    const CharacterControl& cc = *_characterControl;
    const GamePlayManager* m = cc._gamePlayManager;
    const auto& held = cc._holdedWeaopons;
    // Two held weapons fill both hands, so nothing more is looked for.
    if (!m || !_playerCharacterControl || held.size() > 1) return;
    const pulp::Vec3 me = object().position();
    const float playerDistance = glm::distance(_playerCharacterControl->object().position(), me);
    for (Weapons* w : m->_availableWeapons) {
        // Only weapons on this side of the player, free and not another enemy's goal.
        if (glm::distance(w->object().position(), me) >= playerDistance) continue;
        if (w->_picked || w->_enemyWantsToPick || w->_enemyCantPick) continue;
        // With one weapon in hand only a second one-handed weapon fits.
        if (!held.empty() && (w->_animationHand == Hand::Both || held.front()->holdedHand == Hand::Both)) continue;
        _canPickableWeapons.push_back(w);
    }
    float nearest = 0.0f;
    for (Weapons* w : _canPickableWeapons) {
        const float d = glm::distance(w->object().position(), me);
        // The first candidate is taken whatever its distance, which is why nearest can start at 0.
        // On a tie the earlier one stays.
        if (!_gonnaPickWeapon || d < nearest) {
            _gonnaPickWeapon = w;
            nearest = d;
        }
    }
    // Marks the weapon as claimed, so that other enemies' searches pass over it.
    if (_gonnaPickWeapon) _gonnaPickWeapon->_enemyWantsToPick = true;
}

void EnemyControl::Defence() {
    if (HoldsBack()) return;
    if (random().Range(0, 100) > _defenceFreq) return;
    _characterControl->Defence(true);
    // A second block within the half second restarts the time instead of being cut short by the
    // first timer.
    CancelInvoke("DefenceOff");
    Invoke("DefenceOff", 0.5f, [this] { DefenceOff(); });
}

void EnemyControl::DefenceOff() { _characterControl->Defence(false); }

void EnemyControl::AvoidGrab() {
    if (HoldsBack()) return;
    if (random().Range(0, 100) <= _avoidGrabFreq) AvoidGrabbing();
}

// Answers a grab with a guard half of the time, and with a kick or a punch a quarter each.
void EnemyControl::AvoidGrabbing() {
    if (HoldsBack()) return;
    if (CoinFlip(random())) {
        _characterControl->Defence(true);
        CancelInvoke("DefenceOff");
        Invoke("DefenceOff", 0.5f, [this] { DefenceOff(); });
    } else if (CoinFlip(random())) {
        _characterControl->KickCombo();
    } else {
        _characterControl->PunchCombo();
    }
}

void EnemyControl::AttackAfterEskiv() {
    if (HoldsBack()) return;
    // Shares its timer name with CancelJumpingAttackInvoke, so that call drops this counter-attack
    // as well.
    CancelInvoke("Attack");
    Invoke("Attack", random().Range(0.2f, 0.5f), [this] { Attack(); });
}

void EnemyControl::Attack() {
    // Goes to idle before striking. JumpingAttack leaves this step out because its blow belongs to
    // the jump under way.
    _characterControl->ToIDLE();
    if (CoinFlip(random()))
        _characterControl->KickCombo();
    else
        _characterControl->PunchCombo();
}

void EnemyControl::JumpingAttack() {
    if (CoinFlip(random()))
        _characterControl->KickCombo();
    else
        _characterControl->PunchCombo();
}
