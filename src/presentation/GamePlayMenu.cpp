/*
 * Switches a level between its menus and leads out of it to other scenes. Buttons arrive as named
 * actions bound in OnCreate, the back key through OnFrame, and both end in the same methods.
 * Opening a menu closes every other one first, and the active state of the menu objects is the
 * only record of which is open. The pause menu and the move list stop game time, and the HUD
 * starts it again.
 */
#include "presentation/GamePlayMenu.h"

#include "camera_effects/UIFader.h"
#include "control/PlayerControl.h"
#include "level/Config.h"
#include "level/DataFunctions.h"
#include "level/GamePlayManager.h"
#include "level/GlobalVariables.h"
#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/ui/UILayout.h"
#include "presentation/HUDScript.h"
#include "presentation/MakeNoise.h"
#include "presentation/SoundNames.h"

PULP_REGISTER_COMPONENT(GamePlayMenu);

namespace {
// These are positions in _menus, so the scene must list its menus in this order.
constexpr int kHUD = 0, kPause = 1, kGameOver = 2, kLevelCompleted = 3, kWithHUD = 4, kMoves = 5;
}  // namespace

void GamePlayMenu::VisitFields(pulp::FieldVisitor& v) {
    v("_uIfader", _uIfader);
    v("_menus", _menus);
    v("_gamePlayManager", _gamePlayManager);
    v("_buttonClicked", _buttonClicked);
    v("_watchReplayButtons", _watchReplayButtons);
}

void GamePlayMenu::OnCreate() {
    if (_uIfader) {
        _uIfader->object().SetActive(true);
        _uIfader->Fade(UIFader::FADE::FadeIn, 1.0f, 0.3f);
    }
    // The overlay's buttons name what they do; the menu does it.
    auto& actions = pulp::UIActions::Of(scene());
    // The lambdas hold a bare this. Passing this as the owner too ties each binding to the
    // component's life, so none is called after it has gone.
    actions.Bind(this, "Pause", [this] { PauseMenu(); });
    actions.Bind(this, "Resume", [this] { HUDMenu(); });
    actions.Bind(this, "Moves", [this] { MovesMenu(); });
    actions.Bind(this, "Restart", [this] { RestartLevel(nullptr); });
    actions.Bind(this, "NextLevel", [this] { NextLevel(nullptr); });
    actions.Bind(this, "CharacterMenu", [this] { GoToMenu(nullptr); });
    actions.Bind(this, "Home", [this] { GoToHome(); });
    actions.Bind(this, "ReviveForOrange", [this] { ReviveForOrange(); });
    actions.Bind(this, "DoubleOrange", [this] { DoubleOrange(); });
    actions.Bind(this, "WatchReplay", [this] { engine().WatchReplay(); });
    for (pulp::Object* b : _watchReplayButtons) b->SetActive(engine().CanWatchReplay());
}

void GamePlayMenu::OnFrame() {
    // The back key (Escape, a phone's back, a gamepad's Start) closes the
    // open panel, or pauses the game in play.
    // Backspace (and the gamepad's B, which grabs in a fight) only goes back
    // from a panel; it never pauses a fight.
    const pulp::Input& in = input();
    // The gamepad in use was pulled out: the fight waits, and stays paused.
    if (in.GetKeyDown(pulp::KeyCode::Pause) && MenuIsAlreadyOpen(kHUD)) {
        PauseMenu();
        return;
    }
    const bool escape = in.GetKeyDown(pulp::KeyCode::Escape);
    const bool back = escape || in.GetKeyDown(pulp::KeyCode::Backspace);
    if (!back) return;
    // Both of these panels lie over a game that goes on, so back returns to the HUD; from the two
    // end panels below it leaves for the character menu.
    if (MenuIsAlreadyOpen(kPause) || MenuIsAlreadyOpen(kMoves))
        HUDMenu();
    else if (MenuIsAlreadyOpen(kHUD) && escape)
        PauseMenu();
    else if (MenuIsAlreadyOpen(kGameOver) || MenuIsAlreadyOpen(kLevelCompleted))
        GoToMenu(nullptr);
}

// A position past the end or an empty slot counts as closed, so a scene without a move list needs
// no special case.
bool GamePlayMenu::MenuIsAlreadyOpen(int ind) const {
    return ind >= 0 && ind < static_cast<int>(_menus.size()) && _menus[static_cast<std::size_t>(ind)] &&
           _menus[static_cast<std::size_t>(ind)]->activeSelf();
}

// This hides the layer that goes with the HUD as well, which is why HUDMenu opens two entries.
void GamePlayMenu::CloseAllMenus() {
    for (pulp::Object* m : _menus)
        if (m) m->SetActive(false);
}

void GamePlayMenu::OpenMenu(int ind) {
    if (ind >= 0 && ind < static_cast<int>(_menus.size()) && _menus[static_cast<std::size_t>(ind)])
        _menus[static_cast<std::size_t>(ind)]->SetActive(true);
}

void GamePlayMenu::Pick() {
    if (_gamePlayManager && _gamePlayManager->_makeNoise) _gamePlayManager->_makeNoise->PlaySFX(Sounds::Pick);
}

void GamePlayMenu::HUDMenu() {
    // When the HUD is already up, nothing below runs: no click sounds, and the player's flags and
    // the time scale stay as they are.
    if (MenuIsAlreadyOpen(kHUD)) return;
    Pick();
    CloseAllMenus();
    OpenMenu(kHUD);
    OpenMenu(kWithHUD);
    if (_gamePlayManager && _gamePlayManager->_hUDScript) _gamePlayManager->_hUDScript->ClearInfoTexts();
    // The cancel comes before the flags are set. Both flags are set each time a closed HUD opens,
    // whichever menu was open before.
    if (PlayerControl* player = _gamePlayManager ? _gamePlayManager->_playerControl : nullptr) {
        player->CancelInactiveInvoke();
        player->_inactive = true;
        player->_waitForInput = true;
    }
    engine().SetTimeScale(1.0f);
}

void GamePlayMenu::PauseMenu() {
    // Once the game is over neither this nor the move list opens, so they cannot replace an end
    // panel.
    if (MenuIsAlreadyOpen(kPause) || (_gamePlayManager && _gamePlayManager->_gameOver)) return;
    CloseAllMenus();
    OpenMenu(kPause);
    engine().SetTimeScale(0.0f);
    // After the pause: the sound device holds what sounded before it, and the
    // click of the pause itself should be heard now, not on resume.
    Pick();
}

void GamePlayMenu::MovesMenu() {
    if (MenuIsAlreadyOpen(kMoves) || (_gamePlayManager && _gamePlayManager->_gameOver)) return;
    CloseAllMenus();
    OpenMenu(kMoves);
    engine().SetTimeScale(0.0f);
    Pick();
}

// Unlike the pause menu, the two end panels leave the time scale alone and make no click.
void GamePlayMenu::GameOverMenu() {
    if (MenuIsAlreadyOpen(kGameOver)) return;
    CloseAllMenus();
    OpenMenu(kGameOver);
}

void GamePlayMenu::LevelCompletedMenu() {
    if (MenuIsAlreadyOpen(kLevelCompleted)) return;
    CloseAllMenus();
    OpenMenu(kLevelCompleted);
}

void GamePlayMenu::ReviveForOrange() {
    if (!_gamePlayManager) return;
    // Whole-number division rounds the price down: a count of 25 costs 12. The balance stops at 0,
    // so 30 oranges become 18 and 5 become 0.
    const int price = _gamePlayManager->_levelOrangeCount / 2;
    _gamePlayManager->_totalOranges = std::max(0, _gamePlayManager->_totalOranges - price);
    // The new balance is stored before the player is revived, so the revival starts with the price
    // already paid.
    DataFunctions::SaveData(Config::PP_Orange_Count, _gamePlayManager->_totalOranges);
    _gamePlayManager->RevivePlayer();
}

void GamePlayMenu::Revive() {
    if (_gamePlayManager) _gamePlayManager->RevivePlayer();
}

void GamePlayMenu::DoubleOrange() {
    if (_gamePlayManager) _gamePlayManager->DoubleOranges();
}

void GamePlayMenu::GoToMenu(pulp::Object* button) {
    // The actions bound in OnCreate pass null here, so _buttonClicked names a button only when a
    // caller hands one over.
    _buttonClicked = button;
    LoadScene("Menu");
}

void GamePlayMenu::RestartLevel(pulp::Object* button) {
    _buttonClicked = button;
    RestartLevelExecute();
}

void GamePlayMenu::RestartLevelExecute() { LoadScene("Level"); }

void GamePlayMenu::NextLevel(pulp::Object* button) {
    _buttonClicked = button;
    NextLevelExecute();
}

void GamePlayMenu::NextLevelExecute() {
    // Whenever the next level is there it is played; only past the last one
    // that exists does the button lead home.
    const int finished = _gamePlayManager ? _gamePlayManager->_currentLevel : GlobalVariables::_level;
    const int next = finished + 1;
    // After level 3 this looks for "Levels/Level4"; when that is absent the global level number
    // stays unchanged.
    if (!engine().resources().Exists("Levels/Level" + std::to_string(next))) {
        GoToHome();
        return;
    }
    // The number is set before the load starts, since the scene name "Level" is the same for each
    // level and does not say which one is meant.
    GlobalVariables::_level = next;
    LoadScene("Level");
}

void GamePlayMenu::GoToHome() { engine().LoadScene("preMenu"); }

void GamePlayMenu::LoadScene(const std::string& name) {
    // While a load is under way further calls do nothing, so a second tap neither starts another
    // load nor restarts the fade.
    if (_leaving && !_leaving->isDone) return;
    // A way out taken from the pause menu or the move list starts with time at 0, so it is set
    // running before the click and the load.
    engine().SetTimeScale(1.0f);
    Pick();
    _leaving = engine().LoadSceneAsync(name);
    if (_uIfader) {
        _uIfader->object().SetActive(true);
        _uIfader->Fade(UIFader::FADE::FadeOut, 0.5f, 0.5f);
    }
}
