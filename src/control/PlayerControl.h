#pragma once
// The player's controller and the fighter's front-end record: it turns saved
// upgrades into statistics, reads the virtual controls each frame and keeps the
// short windows in which the player cannot be hit.
#include <string>

#include "fighters/MoveList.h"
#include "platform/core/Component.h"
#include "platform/core/Input.h"
#include "platform/core/Math.h"

class CharacterControl;

class PlayerControl : public pulp::Component {
    PULP_COMPONENT(PlayerControl)
public:
    void VisitFields(pulp::FieldVisitor& v) override;

    void AwakeProc();
    void SetValues();
    void UpdateProc();
    void Combat();
    void Movemet();
    void MakeInaktive(float delay);
    void CancelInactive();
    void CancelInactiveInvoke();
    void WaitforInput();
    void Reset();
    // A punch or kick key pressed this frame or, with the hold-to-repeat
    // option on, held down kHoldRepeat seconds since its last strike: holding
    // strikes as often as mashing would.
    static constexpr double kHoldRepeat = 0.2;
    bool Struck(pulp::KeyCode key, double& last);
    // One clean blow of each kind, from the upgraded statistics (SetValues).
    BlowDamage Damage() const { return BlowDamage::Of(_punchPowerU, _kickPowerU); }

    // ---- front-end record ----
    std::string _name;
    std::string _portrait;  // picture resource path
    int _id = 0;
    bool _unlocked = false;
    int _price = 0;
    int _healthUpPrice = 20;
    int _weaponTecUpPrice = 15;
    int _punchUpgradePrice = 30;
    int _kickUpgradePrice = 35;
    float _health = 25.0f;
    float _punchPower = 5.0f;
    float _kickPower = 5.0f;
    float _weaponTecnique = 1.0f;
    int _eskivFreq = 30;

    // ---- in a level ----
    float _healthU = 0.0f, _weaponTecniqueU = 0.0f, _punchPowerU = 0.0f, _kickPowerU = 0.0f;
    bool _inactive = false;
    bool _waitForInput = false;
    bool _powerUpCharacter = false;
    bool _poweredUp = false;
    CharacterControl* _characterControl = nullptr;
    pulp::Vec3 _axis{0.0f};
    // What this frame's press asked the fighter for (None without one); the
    // fighter's _movesBegun tells whether it did it.
    Command _command = Command::None;
    double _lastPunch = 0.0, _lastKick = 0.0;
};
