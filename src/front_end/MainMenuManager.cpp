/*
 * Runs the home screen by binding named UI actions to panel switches, scene changes and orange
 * grants. OnFirstActive brings the panels to their closed state, gives the starting gift if it is
 * still due and then reads the total. Opening and closing go through ShowPanel, which ties the
 * player figure to the panel. _orangeCount is a copy of the saved total, renewed from storage or
 * from a grant before it is displayed.
 */
#include "front_end/MainMenuManager.h"

#include "front_end/Oranges.h"
#include "level/Config.h"
#include "level/DataFunctions.h"
#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/io/Log.h"
#include "platform/ui/UILayout.h"

PULP_REGISTER_COMPONENT(MainMenuManager);

namespace {
constexpr int kStartingGift = 500;
}  // namespace

void MainMenuManager::VisitFields(pulp::FieldVisitor& v) {
    v("coinText", coinText);
    v("_orangeCount", _orangeCount);
    v("settingMenu", settingMenu);
    v("exitMenu", exitMenu);
    v("accessMenu", accessMenu);
    v("controlsMenu", controlsMenu);
    v("playerHolder", playerHolder);
}

void MainMenuManager::OnCreate() {
    auto& actions = pulp::UIActions::Of(scene());
    actions.Bind(this, "ShowSettingMenu", [this] { ShowSettingMenu(); });
    actions.Bind(this, "HideSettingMenu", [this] { HideSettingMenu(); });
    actions.Bind(this, "ShowAccessMenu", [this] { ShowSettingsPanel(accessMenu, true); });
    actions.Bind(this, "HideAccessMenu", [this] { ShowSettingsPanel(accessMenu, false); });
    actions.Bind(this, "ShowControlsMenu", [this] { ShowSettingsPanel(controlsMenu, true); });
    actions.Bind(this, "HideControlsMenu", [this] { ShowSettingsPanel(controlsMenu, false); });
    actions.Bind(this, "ShowExitMenu", [this] { ShowExitMenu(); });
    actions.Bind(this, "HideExitMenu", [this] { HideExitMenu(); });
    actions.Bind(this, "StartLevel", [this](const std::string& scene) { StartLevel(scene); });
    actions.Bind(this, "OpenLink", [this](const std::string& link) { OpenLink(link); });
    actions.Bind(this, "ExitGame", [this] { ExitGame(); });
    actions.Bind(this, "Reward500", [this] {
        ShowAddFor500Coins();
        Ad500Coins();
    });
    actions.Bind(this, "Reward1000", [this] {
        ShowAddFor1000Coins();
        Ad1000Coins();
    });
}

void MainMenuManager::OnFirstActive() {
    // These calls also bring the player figure back. The two panels below are switched off
    // directly, because closing them through ShowSettingsPanel would open the settings.
    HideSettingMenu();
    HideExitMenu();
    if (accessMenu) accessMenu->SetActive(false);
    if (controlsMenu) controlsMenu->SetActive(false);
    if (DataFunctions::GetPlainIntData(Config::PP_GiveOneTime) == 0) {
        // The gift sets the total (a fresh install has none); the flag and
        // the oranges reach the disk together, so a kill never gives it twice.
        DataFunctions::Batch batch;
        DataFunctions::SaveData(Config::PP_Orange_Count, kStartingGift);
        DataFunctions::SavePlainData(Config::PP_GiveOneTime, 1);
    }
    // Read after the batch has closed, so a gift just given is part of the total shown.
    _orangeCount = StoredOranges();
    UpdateCoinTEXT(_orangeCount);
    engine().SetTimeScale(1.0f);
}

// The figure follows the latest call alone, not whether another panel is still open, so a swap of
// panels must end with a call that shows one.
void MainMenuManager::ShowPanel(pulp::Object* panel, bool show) {
    if (panel) panel->SetActive(show);
    if (playerHolder) playerHolder->SetActive(!show);
}

void MainMenuManager::ShowSettingMenu() { ShowPanel(settingMenu, true); }
void MainMenuManager::HideSettingMenu() { ShowPanel(settingMenu, false); }
void MainMenuManager::ShowSettingsPanel(pulp::Object* panel, bool show) {
    // Opening accessMenu switches settingMenu off and accessMenu on; closing it does the reverse.
    // Both ways end in ShowPanel with true, so the figure stays hidden throughout.
    pulp::Object* leaving = show ? settingMenu : panel;
    if (leaving) leaving->SetActive(false);
    ShowPanel(show ? panel : settingMenu, true);
}
void MainMenuManager::ShowExitMenu() { ShowPanel(exitMenu, true); }
void MainMenuManager::HideExitMenu() { ShowPanel(exitMenu, false); }

void MainMenuManager::StartLevel(const std::string& levelName) { engine().LoadScene(levelName); }

void MainMenuManager::OpenLink(const std::string& link) { engine().OpenURL(link); }

void MainMenuManager::ShowAddFor500Coins() { pulp::Log::Info("show VideoAd 500 coins"); }
void MainMenuManager::ShowAddFor1000Coins() { pulp::Log::Info("show VideoAd 1000 coins"); }

void MainMenuManager::Ad500Coins() {
    // The result replaces the count instead of being added to it: GrantOranges hands back the new
    // total.
    _orangeCount = GrantOranges(500);
    UpdateCoinTEXT(_orangeCount);
}

void MainMenuManager::Ad1000Coins() {
    _orangeCount = GrantOranges(1000);
    UpdateCoinTEXT(_orangeCount);
}

void MainMenuManager::UpdateCoinTEXT(int coins) { ShowOranges(coinText, coins); }

void MainMenuManager::ExitGame() { engine().Quit(); }
