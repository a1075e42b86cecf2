/*
 * Turns keyboard and axis input into fighter operations, and works out the player's strength from
 * base values and bought upgrades. On each unpaused update, UpdateProc handles the power-up, then
 * Combat reads the axes and picks at most one action, then Movemet walks with the same axes;
 * Combat must therefore come first. _inactive is lifted by a timer or, when _waitForInput is set,
 * by the first key that Combat recognises. AwakeProc has to find the fighter before updates begin.
 */
#include "control/PlayerControl.h"

#include <cmath>

#include "fighters/CharacterControl.h"
#include "level/Config.h"
#include "level/DataFunctions.h"
#include "platform/core/Input.h"
#include "platform/core/Object.h"

PULP_REGISTER_COMPONENT(PlayerControl);

using pulp::KeyCode;

void PlayerControl::VisitFields(pulp::FieldVisitor& v) {
    v("_name", _name);
    v("_portrait", _portrait);
    v("_id", _id);
    v("_unlocked", _unlocked);
    v("_price", _price);
    v("_healthUpPrice", _healthUpPrice);
    v("_weaponTecUpPrice", _weaponTecUpPrice);
    v("_punchUpgradePrice", _punchUpgradePrice);
    v("_kickUpgradePrice", _kickUpgradePrice);
    v("_health", _health);
    v("_punchPower", _punchPower);
    v("_kickPower", _kickPower);
    v("_weaponTecnique", _weaponTecnique);
    v("_eskivFreq", _eskivFreq);
    v("_healthU", _healthU);
    v("_weaponTecniqueU", _weaponTecniqueU);
    v("_punchPowerU", _punchPowerU);
    v("_kickPowerU", _kickPowerU);
    v("_inactive", _inactive);
    v("_waitForInput", _waitForInput);
    v("_powerUpCharacter", _powerUpCharacter);
    v("_poweredUp", _poweredUp);
    v("_axis", _axis);
    v("_command", _command);
}

void PlayerControl::AwakeProc() {
    _characterControl = object().GetComponent<CharacterControl>();
    if (_characterControl) _characterControl->AwakeProc();
}

void PlayerControl::SetValues() {
    auto count = [](const std::string& key) { return static_cast<float>(DataFunctions::GetIntData(key)); };
    // Computed from the untouched base value, so repeated calls do not add up. Three health
    // upgrades give 1.5 extra.
    _healthU = _health + count(Config::HealthUpgradeKey(_id)) * 0.5f;
    _weaponTecniqueU = _weaponTecnique + count(Config::WeaponTechniqueUpgradeKey(_id)) * 0.2f;
    _punchPowerU = _punchPower + count(Config::PunchUpgradeKey(_id)) * 0.2f;
    _kickPowerU = _kickPower + count(Config::KickUpgradeKey(_id)) * 0.2f;
}

void PlayerControl::UpdateProc() {
    // Keys pressed on a paused game belong to its menu, not to the fighter.
    if (time().paused) return;
    CharacterControl& cc = *_characterControl;
    // A requested power-up waits until the fighter is idle, while the key starts one in any state.
    if ((_powerUpCharacter && cc._state == AnimStates::IDLE) || input().GetKeyDown(KeyCode::P)) {
        MakeInaktive(2.0f);
        _inactive = true;
        // The request is used up here; left set, it would start another power-up at the next idle
        // moment.
        _powerUpCharacter = false;
        _poweredUp = true;
        cc.SetAnimBool("PowerUpMirror", cc._direction < 0);
        cc.SetAnimTrigger("PowerUp");
    }
    if (cc._state != AnimStates::POWERINGUP) {
        Combat();
        // A back attack has already reversed _direction, so turning and walking wait until it is
        // over.
        if (!cc._backAttack) Movemet();
    }
}

void PlayerControl::Combat() {
    CharacterControl& cc = *_characterControl;
    const pulp::Input& in = input();
    _command = Command::None;
    // Fighters face along z, so left and right drive z while up and down drive x.
    _axis.x = in.GetAxis(pulp::kAxisVertical);
    _axis.z = in.GetAxis(pulp::kAxisHorizontal);
    if (in.GetKey(KeyCode::Left) || in.GetKey(KeyCode::Right) || in.GetKey(KeyCode::Up) || in.GetKey(KeyCode::Down))
        WaitforInput();

    // The order of this chain is the priority: a held guard shuts out every attack, and a punch
    // wins over a kick on the same frame.
    if (in.GetKey(KeyCode::V)) {
        WaitforInput();
        cc.Defence(true);
    } else if (in.GetKeyUp(KeyCode::V)) {
        WaitforInput();
        cc.Defence(false);
    } else if (Struck(KeyCode::Z, _lastPunch)) {
        WaitforInput();
        // Pushing away from the facing side makes it a back punch. The combo is called before
        // _direction flips, so it starts from the old facing.
        if (_axis.z < 0 && cc._direction == 1) {
            _command = Command::BackPunch;
            cc._backAttack = true;
            cc.BackPunchCombo();
            cc._direction = -1;
        } else if (_axis.z > 0 && cc._direction == -1) {
            _command = Command::BackPunch;
            cc._backAttack = true;
            cc.BackPunchCombo();
            cc._direction = 1;
        } else {
            _command = Command::Punch;
            cc.PunchCombo();
        }
    } else if (Struck(KeyCode::X, _lastKick)) {
        WaitforInput();
        // Unlike the punch, the arrow must go down on this very frame; one already held gives a
        // plain kick.
        if (in.GetKeyDown(KeyCode::Left) && cc._direction == 1) {
            _command = Command::BackKick;
            cc._backAttack = true;
            cc.BackKickCombo();
            cc._direction = -1;
        } else if (in.GetKeyDown(KeyCode::Right) && cc._direction == -1) {
            _command = Command::BackKick;
            cc._backAttack = true;
            cc.BackKickCombo();
            cc._direction = 1;
        } else {
            _command = Command::Kick;
            cc.KickCombo();
        }
    } else if (in.GetKeyDown(KeyCode::C)) {
        WaitforInput();
        _command = Command::Grab;
        cc.GrabCombo();
    } else if (in.GetKeyDown(KeyCode::Space)) {
        WaitforInput();
        _command = Command::Jump;
        cc.Jump();
    }
}

// A fresh press counts at once. A held key counts again after kHoldRepeat seconds if the option is
// on, and last belongs to that key, so punch and kick repeat independently.
bool PlayerControl::Struck(KeyCode key, double& last) {
    const pulp::Input& in = input();
    const double now = time().time;
    const bool struck = in.GetKeyDown(key) ||
                        (in.GetKey(key) && now - last >= kHoldRepeat &&
                         DataFunctions::OptionOn(Config::PP_HoldToRepeat));
    if (struck) last = now;
    return struck;
}

void PlayerControl::Movemet() {
    CharacterControl& cc = *_characterControl;
    if (!cc.CantRotate()) {
        if (_axis.z > 0.2f) cc._direction = 1;
        if (_axis.z < -0.2f) cc._direction = -1;
    }
    // Small tilts of the stick neither turn the fighter nor move it along z: 0.15 becomes 0. The x
    // axis has no such dead zone.
    if (_axis.z > -0.2f && _axis.z < 0.2f) _axis.z = 0.0f;
    cc.LookatDirection();
    cc.WalkAnimation(std::fabs(_axis.z) + std::fabs(_axis.x));
    cc.Movement(_axis);
}

void PlayerControl::MakeInaktive(float delay) {
    _inactive = true;
    // An earlier timer would otherwise wake the player before the new delay is over.
    CancelInvoke("CancelInactive");
    Invoke("CancelInactive", delay, [this] { CancelInactive(); });
}

void PlayerControl::CancelInactive() {
    // A dead fighter, or one still waiting for a key, stays inactive when the timer ends.
    if (_characterControl && _characterControl->_state != AnimStates::DEATH && !_waitForInput) _inactive = false;
}

void PlayerControl::CancelInactiveInvoke() { CancelInvoke("CancelInactive"); }

void PlayerControl::WaitforInput() {
    if (!_waitForInput) return;
    _inactive = false;
    _waitForInput = false;
}

void PlayerControl::Reset() {
    // Restores health and clears the pose flags before going idle, so no old fall or death
    // animation takes hold again. The health display is refreshed last, once the new value is in
    // place.
    CharacterControl& cc = *_characterControl;
    cc._currentHealth = cc._maximumHealth;
    cc.SetAnimBool("StandUp", false);
    cc.SetAnimBool("KnockingDown", false);
    cc.SetAnimBool("JumpAttacking", false);
    cc.SetAnimBool("Death", false);
    cc._state = AnimStates::IDLE;
    cc.ResetTriggers();
    cc.SetUIHealth();
}
