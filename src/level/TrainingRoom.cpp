/*
 * Runs a practice fight against a dummy and reports what each move dealt. OnCreate needs the
 * manager's player to exist, then makes the dummy and fills the move list; OnFirstActive applies
 * the starting mode. From then on each late frame reads the player's presses, then the dummy's
 * lost health, and writes both to the HUD. The two readers share _moveOpen: presses open and close
 * a move, and damage is credited to it only while it is open.
 */
#include "level/TrainingRoom.h"

#include "control/PlayerControl.h"
#include "fighters/CharacterControl.h"
#include "level/GamePlayManager.h"
#include "platform/core/Object.h"
#include "platform/io/Log.h"
#include "platform/ui/UI.h"
#include "platform/ui/UILayout.h"
#include "presentation/MoveListPanel.h"

PULP_REGISTER_COMPONENT(TrainingRoom);

using pulp::ContentError;

void TrainingRoom::VisitFields(pulp::FieldVisitor& v) {
    v("_dummyPrefab", _dummyPrefab);
    v("_dummyOffset", _dummyOffset);
    v("_dummyHealth", _dummyHealth);
    v("_moveGap", _moveGap);
    v("_lineSeconds", _lineSeconds);
    v("_mode", _mode);
    v("_moveText", _moveText);
    v("_totalText", _totalText);
    v("_modeButtons", _modeButtons);
    v("_chosenColor", _chosenColor);
    v("_otherColor", _otherColor);
    v("_moveList", _moveList);
    v("_dummy", _dummy);
    v("_presses", _presses);
    v("_moveDamage", _moveDamage);
    v("_totalDamage", _totalDamage);
    v("_moveOpen", _moveOpen);
}

void TrainingRoom::OnCreate() {
    // Off is a valid mode name but is refused here along with unknown words; the mode in force
    // then stays as it was.
    pulp::UIActions::Of(scene()).Bind(this, "DummyMode", [this](const std::string& argument) {
        const auto mode = pulp::EnumFromString<DummyMode>(argument);
        if (!mode || *mode == DummyMode::Off) {
            pulp::Log::Warning("action \"DummyMode\" takes Stand, Guard or Attack, not \"" + argument + "\"");
            return;
        }
        SetMode(*mode);
    });
    // The level manager, listed before this room, has built the player by now.
    _manager = object().GetComponent<GamePlayManager>();
    if (!_manager || !_manager->_playerControl)
        throw ContentError("scenes/" + scene().name(), "", "a TrainingRoom needs a GamePlayManager before it");
    MakeDummy();
    if (_moveList && Player())
        _moveList->Fill(_manager->_playerControl->_name, MoveList(*Player(), _manager->_playerControl->Damage()));
    ShowMove();
}

void TrainingRoom::OnFirstActive() { SetMode(_mode); }

CharacterControl* TrainingRoom::Player() const {
    return _manager && _manager->_playerControl ? _manager->_playerControl->_characterControl : nullptr;
}

void TrainingRoom::MakeDummy() {
    const std::string file = "scenes/" + scene().name();
    if (!_dummyPrefab.loaded) throw ContentError(file, "", "TrainingRoom has no _dummyPrefab");
    pulp::Object* spawn = scene().Find("PlayerSpawnPos");
    // Without a "PlayerSpawnPos" object the offset counts from the world's origin.
    const pulp::Vec3 at = (spawn ? spawn->position() : pulp::Vec3(0.0f)) + _dummyOffset;
    pulp::Object* o = scene().Instantiate(*_dummyPrefab.loaded, at, pulp::kIdentityRotation);
    o->SetName("Dummy");
    _dummy = o->GetComponent<EnemyControl>();
    if (!_dummy || !o->GetComponent<CharacterControl>())
        throw ContentError(_dummyPrefab.path, "", "a dummy needs an EnemyControl and a CharacterControl");
    _dummy->_playerCharacterControl = Player();
    _dummy->AwakeProc();
    CharacterControl& cc = *_dummy->_characterControl;
    cc._gamePlayManager = _manager;
    cc._stayInStage = true;
    // Its own strength is the template's; it slips no blow, so each one counts,
    // and it goes for no weapon, scenery or banana: it is here to be hit.
    _dummy->_name = "DUMMY";
    _dummy->_health = _dummyHealth;
    _dummy->_seeDistance = 50.0f;
    _dummy->_eskivFreq = 0;
    _dummy->_canPickWeapon = _dummy->_canLift = _dummy->_canPickBanana = false;
    _dummy->SetValues();
    // Taken after the dummy's health is set up, so that the set-up itself is not counted as
    // damage.
    _healthSeen = cc._currentHealth;
    cc.SetUIHealth();
}

void TrainingRoom::SetMode(DummyMode mode) {
    _mode = mode;
    if (_dummy) {
        _dummy->_dummyMode = mode;
        // Guard raises it again by itself; the others start from their feet.
        _dummy->_characterControl->Defence(false);
    }
    // Button i stands for the mode with value i + 1, so the list must keep the order of the enum.
    // Empty entries are skipped but still take up their place.
    for (std::size_t i = 0; i < _modeButtons.size(); ++i)
        if (_modeButtons[i])
            _modeButtons[i]->color = static_cast<int>(i) + 1 == static_cast<int>(mode) ? _chosenColor : _otherColor;
}

void TrainingRoom::Refill(CharacterControl& fighter) {
    fighter._currentHealth = fighter._maximumHealth;
    fighter.SetUIHealth();
}

void TrainingRoom::OnLateFrame() {
    CharacterControl* player = Player();
    if (!player || !_dummy) return;
    // Presses come before damage, so a blow landing on the very frame its move begins is credited
    // to that move and not to the one before.
    ReadPresses(*player);
    ReadDamage();
    // Neither side falls: the room never ends.
    if (player->_currentHealth < player->_maximumHealth * 0.5f) Refill(*player);
    ShowMove();
}

void TrainingRoom::ReadPresses(CharacterControl& player) {
    const double now = time().time;
    // The player's count of begun moves is compared with the last one seen, so a press is recorded
    // once however many frames its move lasts. A move begun without a command is marked as seen
    // but adds nothing to the line.
    if (player._movesBegun != _movesSeen) {
        _movesSeen = player._movesBegun;
        const Command command = player._playerControl ? player._playerControl->_command : Command::None;
        if (command != Command::None) {
            // The old presses and damage are cleared here, not when a move closes, so the finished
            // line can stay on the HUD until the next move begins.
            if (!_moveOpen) {
                _presses.clear();
                _moveDamage = 0.0f;
                _moveOpen = true;
            }
            _presses.push_back(command);
            _lastPress = now;
        }
    }
    // With the default times, a last press at 10.0 s closes the move at 11.0 s if the player is
    // idle by then, and the line stays until 14.0 s. A player still in another state keeps the
    // move open longer.
    if (_moveOpen && player._state == AnimStates::IDLE && now - _lastPress >= _moveGap) {
        _moveOpen = false;
        _lineUntil = now + _lineSeconds;
    }
}

void TrainingRoom::ReadDamage() {
    CharacterControl& dummy = *_dummy->_characterControl;
    // Health falling from 40 to 34.2 gives 5.8. A rise gives a negative number, which is ignored,
    // so healing never lowers the totals.
    const float lost = _healthSeen - dummy._currentHealth;
    if (lost > 0.0f) {
        _totalDamage += lost;
        if (_moveOpen) _moveDamage += lost;
    }
    // The loss is measured before this refill, and the health is read again after it. If the seen
    // value stayed at 19 while the dummy went back to 40, a next blow down to 35 would give -16
    // and go uncounted.
    if (dummy._currentHealth < dummy._maximumHealth * 0.5f) Refill(dummy);
    _healthSeen = dummy._currentHealth;
}

void TrainingRoom::ShowMove() {
    // Before the first press the list is empty, so the line stays blank.
    const bool shown = _moveOpen || time().time < _lineUntil;
    if (_moveText) _moveText->text = shown && !_presses.empty() ? InputLine(_presses) + ": " + DamageText(_moveDamage) : "";
    if (_totalText) _totalText->text = "TOTAL " + DamageText(_totalDamage);
}
