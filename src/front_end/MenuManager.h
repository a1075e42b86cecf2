#pragma once
// The character menu: shows the fighters one at a time as 3D figures, lets the
// player browse them, unlock one for oranges, buy stat upgrades, change the
// difficulty, choose a level reached at that difficulty, and start the game.
// Every change is saved at once; the chosen fighter template and level reach
// the level scene through GlobalVariables.
//
// The orange total is kept in step with the stage panel of the same scene:
// before a price is compared the stored total is read again, and after a
// purchase the panel's copy is refreshed, so neither screen undoes the other.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace pulp {
class UIText;
class UIImage;
class UIButton;
class UIPanelGroup;
}  // namespace pulp
class PlayerControl;
class MoveListPanel;
class UIFader;
class MakeNoise;

// One upgrade row of the screen.
struct UpgradeUI {
    pulp::UIText* Value = nullptr;  // the stat's current value
    pulp::UIText* Price = nullptr;  // the price of one more upgrade
    pulp::UIImage* Bar = nullptr;   // value / maximum of the stat
    pulp::Object* Btn = nullptr;    // hidden when the stat may not be upgraded

    void VisitFields(pulp::FieldVisitor& v) {
        v("Value", Value);
        v("Price", Price);
        v("Bar", Bar);
        v("Btn", Btn);
    }
};

class MenuManager : public pulp::Component {
    PULP_COMPONENT(MenuManager)
public:
    void VisitFields(pulp::FieldVisitor& v) override;
    void OnCreate() override;
    void OnFirstActive() override;

    // ---- bound to the screen's controls ----
    void SelectChar(int i);
    void SelectCharacter(int charNumber);
    void UnlockCharacter();
    void UpgradeHealth();
    void UpgradeWeaponTecnique();
    void UpgradePunchPower();
    void UpgradeKickPower();
    void ChangeDifficulty(int i);
    void SelectLevel(int i);
    void CharToEnvSelection();
    void EnvToCharSelection();
    void OpenCloseCreditMenu();
    void OpenURL(const std::string& url);
    void PlayGame();
    // The training room with the fighter on show, and the move list of it.
    void PlayTraining();
    void ShowMoves();
    void HideMoves();
    void GoHome();
    void UnlockAllCharacters();
    void UnlockAllCharacter();

    // ---- internal ----
    void ChangeCharacter();
    void SelectedOutlineOnCharacter();
    void FillUpgradeUI();
    void CheckUpgradeCounts();
    void ActiveDeactiveUpgradeButtons(bool AcDe);
    void UpgradePlayer(const std::string& key, int value, int price);
    void SetOrangeCount(int count);
    void UpdateOrangeCountText();
    void ColourPrices();
    bool NotEnoughOranges(int price) const;
    void SetLevelInfoForDiffuculty();
    void ChangeLevel();
    void SetLevelButtons();
    void loadLevel();
    // Reads the stored total again (unless testing), for a screen beside this
    // one may have spent since.
    void RefreshOrangeCount();

    pulp::Object* _playersHolder = nullptr;
    std::vector<std::string> _characters;  // fighter template paths; the last is the coming-soon slot
    std::vector<pulp::Object*> _chs;       // their display copies, made at creation
    int _characterInd = 0;
    PlayerControl* _playerControl = nullptr;
    std::vector<pulp::Object*> charactersGlow;
    int _orangeCount = 0;
    pulp::UIText* _orangeCountText = nullptr;
    pulp::Object* _commingSoonText = nullptr;
    pulp::Object* _playBtn = nullptr;
    pulp::Object* _unlockBtn = nullptr;
    pulp::UIText* _unlockPriceText = nullptr;
    pulp::UIPanelGroup* _upgradePanel = nullptr;
    pulp::UIText* _playerName = nullptr;
    UpgradeUI _healthUI, _weaponTecniqueUI, _punchPowerUI, _kickPowerUI;
    pulp::UIText* _comboCount = nullptr;
    pulp::UIText* _levelText = nullptr;
    pulp::UIText* _levelRankText = nullptr;  // the chosen level's best rank on this difficulty
    pulp::UIButton* _prewLevelBtn = nullptr;
    pulp::UIButton* _nextLevelBtn = nullptr;
    int _level = 1;
    int _lastLevel = 1;
    pulp::UIText* _diffucultyText = nullptr;
    std::vector<pulp::Vec4> _diffucultyColors;
    int _diffuculty = 0;
    pulp::Object* _credits = nullptr;
    MoveListPanel* _moveList = nullptr;
    // Hidden on the coming-soon slot, which has no fighter to train or moves to list.
    std::vector<pulp::Object*> _fighterOnlyBtns;
    UIFader* _uIfader = nullptr;
    MakeNoise* _makeNoise = nullptr;
    bool isTesting = false;
    // The colour of an upgrade's price the oranges cover, and of one they do
    // not: a press that cannot buy does nothing, so the price says so first.
    pulp::Vec4 _priceColor{1.0f, 0.62f, 0.1f, 1.0f};
    pulp::Vec4 _tooDearColor{0.62f, 0.36f, 0.34f, 1.0f};

private:
    void BindActions();
    void MakeDisplayCopies();
    void ShowDifficulty();
    void PlaySound(const char* name);
    // Buys one upgrade of a stat when the oranges suffice.
    void Upgrade(int price, const std::string& key);
    // The stage panel of this scene shows the total this screen just left.
    void TellStagePanel();
    // Fades out and loads the scene (the level, the training room) with the fighter on show.
    void Leave(const std::string& sceneName);
    std::string _leavingTo;
    bool lastSlot() const { return _characterInd == static_cast<int>(_chs.size()) - 1; }
};
