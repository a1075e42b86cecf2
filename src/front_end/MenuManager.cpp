/*
 * Drives the selection menu: choosing a fighter, paying for upgrades and unlocks, setting
 * difficulty and level, and leaving for the next scene. OnCreate loads the saved choices, makes a
 * display copy per fighter and binds the UI actions, after which a press changes an index or the
 * saved data and redraws what depends on it. ChangeCharacter keeps _playerControl in step with
 * _characterInd, so purchases apply to the fighter on display. The orange total is shared with the
 * stage panel through storage: a purchase reads it again first and tells that panel afterwards.
 */
#include "front_end/MenuManager.h"

#include <algorithm>
#include <cstdio>
#include <limits>

#include "camera_effects/UIFader.h"
#include "control/PlayerControl.h"
#include "fighters/CharacterControl.h"
#include "front_end/ActionArgument.h"
#include "front_end/Oranges.h"
#include "front_end/StageSelectionManager.h"
#include "level/Config.h"
#include "level/DataFunctions.h"
#include "level/LevelRank.h"
#include "level/GlobalVariables.h"
#include "fighters/MoveList.h"
#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/UI.h"
#include "platform/ui/UILayout.h"
#include "presentation/MakeNoise.h"
#include "presentation/MoveListPanel.h"
#include "presentation/SoundNames.h"

PULP_REGISTER_COMPONENT(MenuManager);

namespace {

// The total the menu starts with when isTesting is set; RefreshOrangeCount then leaves it alone.
constexpr int kTestingOranges = 100000;

std::string OneDecimal(float value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.1f", static_cast<double>(value));
    return buffer;
}

// value + by, held inside int: a scene's step of any size only ever wraps or clamps.
int Stepped(int value, int by) {
    // Added in 64 bits because overflowing an int is undefined. 2147483647 + 1 comes back as
    // 2147483647, which the callers then treat as past their last entry.
    const long long sum = static_cast<long long>(value) + by;
    return static_cast<int>(std::clamp<long long>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

void SetShown(pulp::Object* object, bool shown) {
    if (object) object->SetActive(shown);
}

void SetText(pulp::UIText* text, const std::string& value) {
    if (text) text->text = value;
}

// shown and fill come separately because the printed number may be scaled for reading while the
// bar needs the plain share of the maximum.
void FillRow(const UpgradeUI& row, float shown, int price, float fill) {
    SetText(row.Value, OneDecimal(shown));
    SetText(row.Price, std::to_string(price));
    if (row.Bar) row.Bar->fillAmount = fill;
}

// The two objects under a figure's first child that show only while it is displayed.
void ShowFigure(pulp::Object* copy, bool shown) {
    if (!copy || copy->children().empty()) return;
    const auto& parts = copy->children().front()->children();
    // Stops early when the figure has fewer than two parts.
    for (std::size_t i = 0; i < 2 && i < parts.size(); ++i) parts[i]->SetActive(shown);
}

}  // namespace

void MenuManager::VisitFields(pulp::FieldVisitor& v) {
    v("_playersHolder", _playersHolder);
    v("_characters", _characters);
    v("_chs", _chs);
    v("_characterInd", _characterInd);
    v("_playerControl", _playerControl);
    v("charactersGlow", charactersGlow);
    v("_orangeCount", _orangeCount);
    v("_orangeCountText", _orangeCountText);
    v("_commingSoonText", _commingSoonText);
    v("_playBtn", _playBtn);
    v("_unlockBtn", _unlockBtn);
    v("_unlockPriceText", _unlockPriceText);
    v("_upgradePanel", _upgradePanel);
    v("_playerName", _playerName);
    v("_healthUI", _healthUI);
    v("_weaponTecniqueUI", _weaponTecniqueUI);
    v("_punchPowerUI", _punchPowerUI);
    v("_kickPowerUI", _kickPowerUI);
    v("_comboCount", _comboCount);
    v("_levelText", _levelText);
    v("_levelRankText", _levelRankText);
    v("_prewLevelBtn", _prewLevelBtn);
    v("_nextLevelBtn", _nextLevelBtn);
    v("_level", _level);
    v("_lastLevel", _lastLevel);
    v("_diffucultyText", _diffucultyText);
    v("_diffucultyColors", _diffucultyColors);
    v("_diffuculty", _diffuculty);
    v("_credits", _credits);
    v("_moveList", _moveList);
    v("_fighterOnlyBtns", _fighterOnlyBtns);
    v("_uIfader", _uIfader);
    v("_makeNoise", _makeNoise);
    v("isTesting", isTesting);
    v("_priceColor", _priceColor);
    v("_tooDearColor", _tooDearColor);
}

// ---- creation ----

void MenuManager::OnCreate() {
    // The effect player on this object; a scene that keeps it elsewhere still clicks.
    if (auto* own = object().GetComponent<MakeNoise>())
        _makeNoise = own;
    else if (!_makeNoise)
        _makeNoise = scene().FindComponent<MakeNoise>(true);
    // The difficulty comes first: the level information below is looked up under a key built from
    // it.
    _diffuculty = DataFunctions::StoredDifficulty();
    ShowDifficulty();
    SetLevelInfoForDiffuculty();
    _orangeCount = isTesting ? kTestingOranges : StoredOranges();
    UpdateOrangeCountText();
    // The copies must exist before the saved fighter is looked for, since the ids are read from
    // their PlayerControl.
    MakeDisplayCopies();
    // The save holds a fighter's id, not its slot, so it survives a reordering of _characters. If
    // no copy has that id, _characterInd keeps its present value and ChangeCharacter brings it
    // into range.
    if (DataFunctions::HasData(Config::PP_SelectedCharacter_ID)) {
        const int id = DataFunctions::GetIntData(Config::PP_SelectedCharacter_ID);
        for (std::size_t i = 0; i < _chs.size(); ++i) {
            const auto* pc = _chs[i]->GetComponent<PlayerControl>();
            if (pc && pc->_id == id) {
                _characterInd = static_cast<int>(i);
                break;
            }
        }
    } else {
        _characterInd = 0;
    }
    ChangeCharacter();
    if (_uIfader) {
        _uIfader->object().SetActive(true);
        _uIfader->Fade(UIFader::FADE::FadeIn, 1.0f, 0.3f);
    }
    BindActions();
}

void MenuManager::MakeDisplayCopies() {
    // _chs runs parallel to _characters, a copy for every path in the same order. Leave depends on
    // this when it turns _characterInd into a path.
    _chs.clear();
    for (const std::string& path : _characters) {
        pulp::Object* copy = scene().Instantiate(path, pulp::Vec3(0.0f), pulp::kIdentityRotation);
        // A figure on the menu only stands and breathes: no fighter tick, no falling.
        if (auto* cc = copy->GetComponent<CharacterControl>()) cc->_dontRun = true;
        if (auto* body = copy->GetComponent<pulp::Rigidbody>()) body->isKinematic = true;
        if (_playersHolder) copy->SetParent(_playersHolder);
        // Set after the parent, so that zero means the holder's origin and not a place relative to
        // the scene.
        copy->SetLocalPosition(pulp::Vec3(0.0f));
        copy->SetLocalRotation(pulp::kIdentityRotation);
        _chs.push_back(copy);
    }
}

void MenuManager::BindActions() {
    auto& actions = pulp::UIActions::Of(scene());
    // Adapts a method that takes an int to an action that hands over text. The inner lambda copies
    // the action pointer and the method pointer because it outlives this function; the name must
    // therefore be a lasting string such as a literal. Text that ActionNumber refuses is warned
    // about there and the method is not called.
    const auto withNumber = [&](const char* action, void (MenuManager::*op)(int)) {
        actions.Bind(this, action, [this, action, op](const std::string& argument) {
            if (const auto n = ActionNumber(action, argument)) (this->*op)(*n);
        });
    };
    withNumber("SelectChar", &MenuManager::SelectChar);
    withNumber("SelectCharacter", &MenuManager::SelectCharacter);
    withNumber("ChangeDifficulty", &MenuManager::ChangeDifficulty);
    withNumber("SelectLevel", &MenuManager::SelectLevel);
    actions.Bind(this, "UnlockCharacter", [this] { UnlockCharacter(); });
    actions.Bind(this, "UpgradeHealth", [this] { UpgradeHealth(); });
    actions.Bind(this, "UpgradeWeaponTecnique", [this] { UpgradeWeaponTecnique(); });
    actions.Bind(this, "UpgradePunchPower", [this] { UpgradePunchPower(); });
    actions.Bind(this, "UpgradeKickPower", [this] { UpgradeKickPower(); });
    actions.Bind(this, "CharToEnvSelection", [this] { CharToEnvSelection(); });
    actions.Bind(this, "EnvToCharSelection", [this] { EnvToCharSelection(); });
    actions.Bind(this, "OpenCloseCreditMenu", [this] { OpenCloseCreditMenu(); });
    actions.Bind(this, "OpenURL", [this](const std::string& url) { OpenURL(url); });
    actions.Bind(this, "PlayGame", [this] { PlayGame(); });
    actions.Bind(this, "PlayTraining", [this] { PlayTraining(); });
    actions.Bind(this, "ShowMoves", [this] { ShowMoves(); });
    actions.Bind(this, "HideMoves", [this] { HideMoves(); });
    actions.Bind(this, "GoHome", [this] { GoHome(); });
    actions.Bind(this, "UnlockAllCharacters", [this] { UnlockAllCharacters(); });
}

void MenuManager::OnFirstActive() {
    UnlockAllCharacters();
    engine().SetTimeScale(1.0f);
}

void MenuManager::PlaySound(const char* name) {
    if (_makeNoise) _makeNoise->PlaySFX(name);
}

// ---- fighters ----

void MenuManager::UnlockAllCharacters() {
    // One batch around the loop, so the unlock flags of all the copies are written together.
    DataFunctions::Batch batch;
    for (pulp::Object* copy : _chs) {
        if (const auto* pc = copy->GetComponent<PlayerControl>())
            DataFunctions::SaveData(Config::CharacterUnlockKey(pc->_id), 1);
        SetShown(_unlockBtn, false);
        SetShown(_playBtn, true);
        ActiveDeactiveUpgradeButtons(true);
    }
}

void MenuManager::UnlockAllCharacter() { UnlockAllCharacters(); }

void MenuManager::ChangeCharacter() {
    if (_chs.empty()) return;
    // A scene that starts the menu on a slot it does not have starts on the first.
    if (_characterInd < 0 || _characterInd >= static_cast<int>(_chs.size())) _characterInd = 0;
    // Null when the figure carries no PlayerControl, which is why the upgrade and unlock methods
    // test it first.
    _playerControl = _chs[static_cast<std::size_t>(_characterInd)]->GetComponent<PlayerControl>();
    // Everything is hidden before the branches below show what applies, so nothing of the previous
    // fighter's slot is left on screen.
    SetShown(_unlockBtn, false);
    SetShown(_playBtn, false);
    SetShown(_commingSoonText, false);
    for (pulp::Object* copy : _chs) ShowFigure(copy, false);
    ShowFigure(_chs[static_cast<std::size_t>(_characterInd)], true);
    for (pulp::Object* btn : _fighterOnlyBtns) SetShown(btn, !lastSlot());
    // On the last slot both the play and the unlock button stay hidden and the upgrade panel goes
    // fully transparent. The return also skips the statistics and prices.
    if (lastSlot()) {
        SetShown(_commingSoonText, true);
        if (_upgradePanel) _upgradePanel->alpha = 0.0f;
        return;
    }
    if (!_playerControl) return;
    // Must come before FillUpgradeUI, which reads the statistics and prices from the
    // PlayerControl.
    _playerControl->SetValues();
    FillUpgradeUI();
    // Either is enough: the fighter's own flag or an unlock saved under its id.
    if (_playerControl->_unlocked || DataFunctions::GetIntData(Config::CharacterUnlockKey(_playerControl->_id)) != 0) {
        SetShown(_playBtn, true);
        ActiveDeactiveUpgradeButtons(true);
    } else {
        SetShown(_unlockBtn, true);
        SetText(_unlockPriceText, std::to_string(_playerControl->_price));
        ActiveDeactiveUpgradeButtons(false);
    }
}

void MenuManager::SelectChar(int i) {
    if (_chs.empty()) return;
    PlaySound(Sounds::CharSelect);
    // i is a step, not a slot. Going past an end lands on the opposite end, however large the
    // step: with five fighters, +1 from slot 4 gives 5 and then 0, +3 from slot 3 gives 0 too, and
    // -1 from slot 0 gives 4.
    _characterInd = Stepped(_characterInd, i);
    const int last = static_cast<int>(_chs.size()) - 1;
    if (_characterInd < 0)
        _characterInd = last;
    else if (_characterInd > last)
        _characterInd = 0;
    ChangeCharacter();
    SelectedOutlineOnCharacter();
}

void MenuManager::SelectCharacter(int charNumber) {
    // Here the number is a slot, so one out of range is refused and the selection stays, where
    // SelectChar would wrap.
    if (charNumber < 0 || charNumber >= static_cast<int>(_chs.size())) {
        pulp::Log::Warning("action \"SelectCharacter\": there is no fighter " + std::to_string(charNumber));
        return;
    }
    PlaySound(Sounds::CharSelect);
    _characterInd = charNumber;
    ChangeCharacter();
    SelectedOutlineOnCharacter();
}

void MenuManager::SelectedOutlineOnCharacter() {
    for (pulp::Object* glow : charactersGlow) SetShown(glow, false);
    // There may be fewer glows than fighters; a slot without one leaves them all off.
    if (_characterInd >= 0 && _characterInd < static_cast<int>(charactersGlow.size()))
        SetShown(charactersGlow[static_cast<std::size_t>(_characterInd)], true);
}

// ---- upgrades ----

void MenuManager::FillUpgradeUI() {
    if (!_playerControl) return;
    const PlayerControl& p = *_playerControl;
    // Each bar shows the statistic as a share of its maximum, so half the maximum fills it to 0.5.
    FillRow(_healthUI, p._healthU, p._healthUpPrice, p._healthU / Config::MaximumPlayerHealth);
    // Weapon technique is a multiplier near 1; ten times larger reads like the other stats.
    FillRow(_weaponTecniqueUI, p._weaponTecniqueU * 10.0f, p._weaponTecUpPrice,
            p._weaponTecniqueU / Config::MaximumPlayerWeaponTecnique);
    FillRow(_punchPowerUI, p._punchPowerU, p._punchUpgradePrice, p._punchPowerU / Config::MaximumPlayerPunchPower);
    FillRow(_kickPowerUI, p._kickPowerU, p._kickUpgradePrice, p._kickPowerU / Config::MaximumPlayerKickPower);
    SetText(_playerName, p._name);
    // Counts the punch and kick sets on the figure, not its holds: three and four make "7 Combos".
    // Without a CharacterControl it reads "0 Combos".
    std::size_t combos = 0;
    if (const auto* cc = p.object().GetComponent<CharacterControl>()) combos = cc->_punches.size() + cc->_kicks.size();
    SetText(_comboCount, std::to_string(combos) + " Combos");
    ColourPrices();
}

// Depends on both the prices and the total, so FillUpgradeUI calls it when the first may have
// changed and UpdateOrangeCountText when the second has.
void MenuManager::ColourPrices() {
    if (!_playerControl) return;
    const PlayerControl& p = *_playerControl;
    const std::pair<UpgradeUI*, int> rows[] = {{&_healthUI, p._healthUpPrice},
                                               {&_weaponTecniqueUI, p._weaponTecUpPrice},
                                               {&_punchPowerUI, p._punchUpgradePrice},
                                               {&_kickPowerUI, p._kickUpgradePrice}};
    // A price equal to the total counts as affordable, the same rule by which Upgrade lets a
    // purchase through.
    for (const auto& [row, price] : rows)
        if (row->Price) row->Price->color = _orangeCount >= price ? _priceColor : _tooDearColor;
}

void MenuManager::ActiveDeactiveUpgradeButtons(bool AcDe) {
    if (_upgradePanel) _upgradePanel->alpha = AcDe ? 1.0f : 0.75f;
    for (UpgradeUI* row : {&_healthUI, &_weaponTecniqueUI, &_punchPowerUI, &_kickPowerUI}) SetShown(row->Btn, AcDe);
    // Has to follow the loop, which shows every button again when AcDe is true; this takes away
    // those whose upgrade is at its maximum.
    CheckUpgradeCounts();
}

void MenuManager::CheckUpgradeCounts() {
    if (!_playerControl) return;
    const int id = _playerControl->_id;
    const std::pair<const UpgradeUI*, std::string> rows[] = {
        {&_healthUI, Config::HealthUpgradeKey(id)},
        {&_weaponTecniqueUI, Config::WeaponTechniqueUpgradeKey(id)},
        {&_punchPowerUI, Config::PunchUpgradeKey(id)},
        {&_kickPowerUI, Config::KickUpgradeKey(id)},
    };
    // Hides buttons and never shows one, so it can run after a purchase without bringing back a
    // button hidden for another reason.
    for (const auto& [row, key] : rows)
        if (DataFunctions::GetIntData(key) >= Config::MaximumUpgradeCount) SetShown(row->Btn, false);
}

void MenuManager::Upgrade(int price, const std::string& key) {
    // The total is read again before the check, since the copy held here may be older than the
    // saved one. The key stores how many upgrades were bought: with 250 oranges, a price of 200
    // and a count of 2, the purchase leaves 50 and stores 3.
    RefreshOrangeCount();
    if (_orangeCount < price) return;
    {
        // The oranges and the upgrade they bought reach the disk together.
        DataFunctions::Batch batch;
        UpgradePlayer(key, DataFunctions::GetIntData(key) + 1, price);
    }
    // Told once the batch is closed and the purchase complete, so the stage panel picks up the
    // reduced total.
    TellStagePanel();
}

void MenuManager::UpgradeHealth() {
    if (_playerControl) Upgrade(_playerControl->_healthUpPrice, Config::HealthUpgradeKey(_playerControl->_id));
}

void MenuManager::UpgradeWeaponTecnique() {
    if (_playerControl)
        Upgrade(_playerControl->_weaponTecUpPrice, Config::WeaponTechniqueUpgradeKey(_playerControl->_id));
}

void MenuManager::UpgradePunchPower() {
    if (_playerControl) Upgrade(_playerControl->_punchUpgradePrice, Config::PunchUpgradeKey(_playerControl->_id));
}

void MenuManager::UpgradeKickPower() {
    if (_playerControl) Upgrade(_playerControl->_kickUpgradePrice, Config::KickUpgradeKey(_playerControl->_id));
}

void MenuManager::UpgradePlayer(const std::string& key, int value, int price) {
    // price is a copy made before the purchase, so SetValues may change the fighter's price below
    // without altering what is paid.
    SetOrangeCount(-price);
    DataFunctions::SaveData(key, value);
    if (!_playerControl) return;
    // Runs after the save so that the new count enters the statistics. The rows are then filled
    // from them, and a button whose count has just reached the maximum disappears.
    _playerControl->SetValues();
    FillUpgradeUI();
    CheckUpgradeCounts();
}

// ---- oranges ----

void MenuManager::SetOrangeCount(int count) {
    // count is a change, not a new total: a cost of 200 arrives as -200. The result is saved and a
    // sound played, so a plain redraw goes through UpdateOrangeCountText instead.
    _orangeCount += count;
    DataFunctions::SaveData(Config::PP_Orange_Count, _orangeCount);
    UpdateOrangeCountText();
    PlaySound(Sounds::ButtonStart);
}

void MenuManager::UpdateOrangeCountText() {
    ShowOranges(_orangeCountText, _orangeCount);
    // A new total can turn an affordable price into one too dear, or the other way round.
    ColourPrices();
}

bool MenuManager::NotEnoughOranges(int price) const { return _orangeCount < price; }

void MenuManager::RefreshOrangeCount() {
    // While testing, the stored total must not replace the one given in OnCreate.
    if (isTesting) return;
    _orangeCount = StoredOranges();
    UpdateOrangeCountText();
}

void MenuManager::TellStagePanel() {
    // A scene without a stage panel has nothing to refresh.
    if (auto* stages = scene().FindComponent<StageSelectionManager>(true)) stages->RefreshOrangeCount();
}

void MenuManager::UnlockCharacter() {
    if (!_playerControl) return;
    // Must precede the price check, which compares against the copy held here.
    RefreshOrangeCount();
    if (NotEnoughOranges(_playerControl->_price)) return;
    {
        // Payment and unlock share a batch, so neither reaches the disk without the other.
        DataFunctions::Batch batch;
        SetOrangeCount(-_playerControl->_price);
        DataFunctions::SaveData(Config::CharacterUnlockKey(_playerControl->_id), 1);
    }
    // Brings the buttons to the state ChangeCharacter gives an unlocked fighter, without resetting
    // the figures.
    SetShown(_unlockBtn, false);
    SetShown(_playBtn, true);
    ActiveDeactiveUpgradeButtons(true);
    TellStagePanel();
}

// ---- difficulty and level ----

void MenuManager::ShowDifficulty() {
    if (!_diffucultyText) return;
    _diffucultyText->text = std::string(Config::DifficultyName(_diffuculty));
    // A difficulty with no colour of its own leaves the text's colour unchanged.
    if (_diffuculty >= 0 && _diffuculty < static_cast<int>(_diffucultyColors.size()))
        _diffucultyText->color = _diffucultyColors[static_cast<std::size_t>(_diffuculty)];
}

void MenuManager::ChangeDifficulty(int i) {
    _diffuculty = Stepped(_diffuculty, i);
    // Wraps like SelectChar. With three difficulties last is 2, so +1 from 2 returns to 0 and -1
    // from 0 goes to 2.
    const int last = static_cast<int>(Config::Diffuculties.size()) - 1;
    if (_diffuculty < 0)
        _diffuculty = last;
    else if (_diffuculty > last)
        _diffuculty = 0;
    DataFunctions::SaveData(Config::PP_Diffuculty, _diffuculty);
    ShowDifficulty();
    PlaySound(Sounds::CharSelect);
    // Progress is stored per difficulty, so the highest open level and the best rank have to be
    // looked up again. The chosen level moves to the furthest one open there.
    SetLevelInfoForDiffuculty();
}

void MenuManager::SetLevelInfoForDiffuculty() {
    const int reached = DataFunctions::GetIntData(Config::UnlockedLevelKey(_diffuculty));
    // Nothing reached yet reads as 0, which still opens level 1.
    _lastLevel = reached <= 0 ? 1 : reached;
    // Finishing the last level stores one past it.
    if (_lastLevel > Config::CityTotalLevel) _lastLevel -= 1;
    _level = _lastLevel;
    ChangeLevel();
}

void MenuManager::SelectLevel(int i) {
    PlaySound(Sounds::CharSelect);
    _level = Stepped(_level, i);
    // Levels stop at the ends where fighters and difficulties wrap: with _lastLevel 6, +1 at level
    // 6 stays at 6 and -1 at level 1 stays at 1.
    if (_level < 1) _level = 1;
    if (_level > _lastLevel) _level = _lastLevel;
    ChangeLevel();
}

void MenuManager::ChangeLevel() {
    SetLevelButtons();
    SetText(_levelText, "Level " + std::to_string(_level));
    // Ranks are kept per level and difficulty. An empty letter clears the text, so the best rank
    // of the level shown before does not linger.
    const std::string_view best = RankLetter(DataFunctions::GetIntData(Config::BestRankKey(_level, _diffuculty)));
    SetText(_levelRankText, best.empty() ? std::string() : "BEST " + std::string(best));
}

void MenuManager::SetLevelButtons() {
    // Matches the limits in SelectLevel: back needs level 2 or more, forward a level below
    // _lastLevel.
    if (_prewLevelBtn) _prewLevelBtn->interactable = _level >= 2;
    if (_nextLevelBtn) _nextLevelBtn->interactable = _level < _lastLevel;
}

// ---- leaving ----

void MenuManager::PlayGame() { Leave("Level"); }

void MenuManager::PlayTraining() {
    if (!lastSlot()) Leave("Training");
}

void MenuManager::Leave(const std::string& sceneName) {
    // With copies present, _characters has as many entries and ChangeCharacter has brought
    // _characterInd into range, which makes the lookup below valid.
    if (_chs.empty()) return;
    // Kept in a member because loadLevel runs after this call has returned and takes no argument.
    _leavingTo = sceneName;
    PlaySound(Sounds::ButtonStart);
    // The fighter's path and the level are handed on through globals, set before the delayed load.
    GlobalVariables::_player = _characters[static_cast<std::size_t>(_characterInd)];
    GlobalVariables::_level = _level;
    if (_playerControl) DataFunctions::SaveData(Config::PP_SelectedCharacter_ID, _playerControl->_id);
    if (_uIfader) {
        _uIfader->object().SetActive(true);
        _uIfader->Fade(UIFader::FADE::FadeOut, 0.3f, 0.0f);
    }
    // A second press during the half second drops the pending load and starts the delay anew, so a
    // single load follows, to the scene chosen last. The delay leaves the fade-out time to be
    // seen.
    CancelInvoke("loadLevel");
    Invoke("loadLevel", 0.5f, [this] { loadLevel(); });
}

void MenuManager::loadLevel() { engine().LoadScene(_leavingTo); }

void MenuManager::ShowMoves() {
    if (!_moveList || !_playerControl || lastSlot()) return;
    const auto* fighter = _playerControl->object().GetComponent<CharacterControl>();
    if (!fighter) return;
    PlaySound(Sounds::CharSelect);
    // The upgrades bought so far are in its statistics (ChangeCharacter, UpgradePlayer).
    _moveList->Fill(_playerControl->_name, MoveList(*fighter, _playerControl->Damage()));
    // Shown after it is filled, so the panel does not open on the previous fighter's moves.
    SetShown(&_moveList->object(), true);
}

void MenuManager::HideMoves() {
    PlaySound(Sounds::CharSelect);
    if (_moveList) SetShown(&_moveList->object(), false);
}

void MenuManager::GoHome() { engine().LoadScene("preMenu"); }

// Switches off the parent of the copies, which hides them together and leaves the chosen fighter
// and each figure's own parts as they are for EnvToCharSelection.
void MenuManager::CharToEnvSelection() { SetShown(_playersHolder, false); }

void MenuManager::EnvToCharSelection() { SetShown(_playersHolder, true); }

void MenuManager::OpenCloseCreditMenu() {
    PlaySound(Sounds::CharSelect);
    if (_credits) _credits->SetActive(!_credits->activeSelf());
}

void MenuManager::OpenURL(const std::string& url) { engine().OpenURL(url); }
