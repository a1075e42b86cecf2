#pragma once
// The training room: the chosen fighter and a dummy that never dies, on a
// stage that never ends. It sits beside the level manager of the "Training"
// scene (whose one wave is empty), so nothing is won, paid or saved. As the
// player performs a move its presses and the damage they dealt show on the
// HUD ("PUNCH, PUNCH, KICK: 5.8") for a few seconds, with a running total;
// buttons switch what the dummy does (STAND, GUARD, ATTACK).
#include <vector>

#include "control/EnemyControl.h"
#include "fighters/MoveList.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Template.h"

namespace pulp {
class UIText;
class UIImage;
}  // namespace pulp
class CharacterControl;
class GamePlayManager;
class MoveListPanel;

class TrainingRoom final : public pulp::Component {
    PULP_COMPONENT(TrainingRoom)
public:
    void VisitFields(pulp::FieldVisitor& v) override;
    void OnCreate() override;       // binds "DummyMode" (Stand, Guard, Attack)
    void OnFirstActive() override;  // the dummy steps in; the move list is filled
    void OnLateFrame() override;    // after the frame's blows: what was pressed, what it dealt

    void SetMode(DummyMode mode);

    pulp::TemplateRef _dummyPrefab;
    pulp::Vec3 _dummyOffset{0.0f, 0.0f, 2.5f};  // from the player's spawn point
    // Enough that no blow takes more than half of it, so a refill at half
    // comes before any blow could end it.
    float _dummyHealth = 40.0f;
    float _moveGap = 1.0f;      // quiet seconds, back in idle, that end a move (a combo's window)
    float _lineSeconds = 3.0f;  // how long a finished move stays on the HUD
    DummyMode _mode = DummyMode::Stand;
    pulp::UIText* _moveText = nullptr;
    pulp::UIText* _totalText = nullptr;
    std::vector<pulp::UIImage*> _modeButtons;  // Stand, Guard, Attack; the chosen one lit
    pulp::Vec4 _chosenColor{1.0f, 0.62f, 0.1f, 1.0f};
    pulp::Vec4 _otherColor{0.22f, 0.25f, 0.34f, 1.0f};
    MoveListPanel* _moveList = nullptr;

    // ---- run-time, read by tests and scenarios ----
    EnemyControl* _dummy = nullptr;
    std::vector<Command> _presses;  // of the move being performed, or the last one
    float _moveDamage = 0.0f;       // what that move dealt
    float _totalDamage = 0.0f;      // all the dummy has lost since the room opened
    bool _moveOpen = false;

private:
    CharacterControl* Player() const;
    void MakeDummy();
    void ReadPresses(CharacterControl& player);
    void ReadDamage();
    void ShowMove();
    static void Refill(CharacterControl& fighter);

    GamePlayManager* _manager = nullptr;
    int _movesSeen = 0;
    float _healthSeen = 0.0f;
    double _lastPress = 0.0;
    double _lineUntil = 0.0;
};
