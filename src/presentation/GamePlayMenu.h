#pragma once
// The level's exclusive menus: 0 the HUD, 1 the pause menu, 2 the game-over
// panel, 3 the level-completed panel, 4 a layer that shows with the HUD, and
// in a scene that has one, 5 the move list (the game holds still under it).
// Also the ways out of a level: restart, next level, character menu, home,
// each behind a fade to black while the next scene loads.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"

class GamePlayManager;
class UIFader;
namespace pulp {
struct SceneLoad;
}

class GamePlayMenu : public pulp::Component {
    PULP_COMPONENT(GamePlayMenu)
public:
    void VisitFields(pulp::FieldVisitor& v) override;
    void OnCreate() override;
    void OnFrame() override;  // the back key

    bool MenuIsAlreadyOpen(int ind) const;
    void CloseAllMenus();
    void OpenMenu(int ind);
    void HUDMenu();
    void PauseMenu();
    void MovesMenu();
    void GameOverMenu();
    void LevelCompletedMenu();
    void ReviveForOrange();
    void Revive();
    void DoubleOrange();
    // Where a rewarded video would play first; the rewards are granted directly.
    void WatchVideoToRevive() {}
    void WatchVideoToDoubleOrange() {}
    void GoToMenu(pulp::Object* button);
    void RestartLevel(pulp::Object* button);
    void RestartLevelExecute();
    void NextLevel(pulp::Object* button);
    void NextLevelExecute();
    void GoToHome();
    void LoadScene(const std::string& name);

    UIFader* _uIfader = nullptr;
    std::vector<pulp::Object*> _menus;
    // The end panels' buttons that play the level back: shown where the platform keeps its inputs.
    std::vector<pulp::Object*> _watchReplayButtons;
    GamePlayManager* _gamePlayManager = nullptr;
    pulp::Object* _buttonClicked = nullptr;

private:
    void Pick();
    std::shared_ptr<pulp::SceneLoad> _leaving;  // the scene on its way in; a second tap waits for it
};
